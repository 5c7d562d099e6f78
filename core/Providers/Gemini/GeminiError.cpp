#include "GeminiError.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

GeminiError GeminiError::invalidResponse(int httpStatus, QString responseBody)
{
    GeminiError error(Kind::invalidResponse);
    error.m_httpStatus = httpStatus;
    error.m_responseBody = std::move(responseBody);
    return error;
}

GeminiError GeminiError::blocked(QString reason, int httpStatus, QString responseBody)
{
    GeminiError error(Kind::blocked);
    error.m_detail = std::move(reason);
    error.m_httpStatus = httpStatus;
    error.m_responseBody = std::move(responseBody);
    return error;
}

GeminiError GeminiError::noTranscript(int httpStatus, QString responseBody)
{
    GeminiError error(Kind::noTranscript);
    error.m_httpStatus = httpStatus;
    error.m_responseBody = std::move(responseBody);
    return error;
}

GeminiError GeminiError::api(QString message)
{
    GeminiError error(Kind::api);
    error.m_detail = std::move(message);
    return error;
}

GeminiError GeminiError::response(GeminiHTTPErrorResponse response)
{
    GeminiError error(Kind::response);
    error.m_httpStatus = response.httpStatus;
    error.m_response = std::move(response);
    return error;
}

GeminiError GeminiError::invalidURL()
{
    return GeminiError(Kind::invalidURL);
}

GeminiError GeminiError::invalidHTTPResponse()
{
    return GeminiError(Kind::invalidHTTPResponse);
}

QString GeminiError::description() const
{
    switch (m_kind) {
    case Kind::invalidResponse:
        return QStringLiteral("Gemini APIのJSON応答を読み取れません");
    case Kind::blocked:
        return QStringLiteral("Gemini が入力をブロックしました（理由: ") + m_detail
            + QStringLiteral("）");
    case Kind::noTranscript:
        return QStringLiteral("Gemini APIの応答に文字起こしがありません");
    case Kind::api:
        return m_detail;
    case Kind::response:
        return QStringLiteral("HTTP ") + TextSupport::formatFixed(m_response.httpStatus, 0)
            + QStringLiteral(": ") + m_response.rawBody;
    case Kind::invalidURL:
        return QStringLiteral("Gemini APIのURLを作成できません");
    case Kind::invalidHTTPResponse:
        return QStringLiteral("Gemini APIのHTTP応答を読み取れません");
    }
    return {};
}

} // namespace vocapel
