#include "OpenAIError.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

OpenAIError OpenAIError::invalidResponse(int httpStatus, QString responseBody)
{
    OpenAIError error(Kind::invalidResponse);
    error.m_httpStatus = httpStatus;
    error.m_text = std::move(responseBody);
    return error;
}

OpenAIError OpenAIError::noTranscript(int httpStatus, QString responseBody)
{
    OpenAIError error(Kind::noTranscript);
    error.m_httpStatus = httpStatus;
    error.m_text = std::move(responseBody);
    return error;
}

OpenAIError OpenAIError::unsupportedAudioFormat(QString audioType)
{
    OpenAIError error(Kind::unsupportedAudioFormat);
    error.m_text = std::move(audioType);
    return error;
}

OpenAIError OpenAIError::audioTooLarge(qint64 bytes)
{
    OpenAIError error(Kind::audioTooLarge);
    error.m_bytes = bytes;
    return error;
}

OpenAIError OpenAIError::response(OpenAIHTTPErrorResponse response)
{
    OpenAIError error(Kind::response);
    error.m_httpStatus = response.httpStatus;
    error.m_response = std::move(response);
    return error;
}

OpenAIError OpenAIError::invalidURL()
{
    return OpenAIError(Kind::invalidURL);
}

OpenAIError OpenAIError::invalidHTTPResponse()
{
    return OpenAIError(Kind::invalidHTTPResponse);
}

OpenAIError OpenAIError::missingAPIKey()
{
    return OpenAIError(Kind::missingAPIKey);
}

QString OpenAIError::description() const
{
    switch (m_kind) {
    case Kind::invalidResponse:
        return QStringLiteral("OpenAI API のJSON応答を読み取れません");
    case Kind::noTranscript:
        return QStringLiteral("OpenAI API の応答に文字起こしがありません");
    case Kind::unsupportedAudioFormat:
        return QStringLiteral("OpenAI API の非対応音声形式: ") + m_text;
    case Kind::audioTooLarge:
        return QStringLiteral("OpenAI API の音声サイズ上限を超えています（")
            + TextSupport::formatFixed(double(m_bytes), 0) + QStringLiteral(" bytes）");
    case Kind::response:
        return QStringLiteral("OpenAI API のリクエストが失敗しました（HTTP ")
            + TextSupport::formatFixed(m_response.httpStatus, 0) + QStringLiteral("）");
    case Kind::invalidURL:
        return QStringLiteral("OpenAI API のURLを作成できません");
    case Kind::invalidHTTPResponse:
        return QStringLiteral("OpenAI API のHTTP応答を読み取れません");
    case Kind::missingAPIKey:
        return QStringLiteral("OpenAI APIキーが設定されていません");
    }
    return {};
}

} // namespace vocapel
