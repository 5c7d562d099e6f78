#pragma once

#include "Foundation/LocalizedError.h"
#include "Providers/OpenAI/OpenAIHTTPErrorResponse.h"

namespace vocapel {

// A failure of the OpenAI client. Users see OpenAIUserErrorMessage's texts instead of
// the description.
class OpenAIError : public LocalizedError {
public:
    enum class Kind {
        invalidResponse,
        noTranscript,
        unsupportedAudioFormat,
        audioTooLarge,
        response,
        invalidURL,
        invalidHTTPResponse,
        missingAPIKey,
    };

    static OpenAIError invalidResponse(int httpStatus, QString responseBody);
    static OpenAIError noTranscript(int httpStatus, QString responseBody);
    // `audioType` is the refused audio type.
    static OpenAIError unsupportedAudioFormat(QString audioType);
    static OpenAIError audioTooLarge(qint64 bytes);
    static OpenAIError response(OpenAIHTTPErrorResponse response);
    static OpenAIError invalidURL();
    static OpenAIError invalidHTTPResponse();
    static OpenAIError missingAPIKey();

    Kind kind() const { return m_kind; }
    // The status of `invalidResponse`, `noTranscript` and `response`; else 0.
    int httpStatus() const { return m_httpStatus; }
    // The body of `invalidResponse` and `noTranscript`.
    const QString& responseBody() const { return m_text; }
    // The refused type of `unsupportedAudioFormat`.
    const QString& audioType() const { return m_text; }
    // The size of `audioTooLarge`.
    qint64 bytes() const { return m_bytes; }
    // The parsed body of `response`.
    const OpenAIHTTPErrorResponse& httpErrorResponse() const { return m_response; }

    QString description() const override;

    bool operator==(const OpenAIError& other) const
    {
        return m_kind == other.m_kind && m_httpStatus == other.m_httpStatus
            && m_text == other.m_text && m_bytes == other.m_bytes && m_response == other.m_response;
    }

private:
    explicit OpenAIError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    int m_httpStatus = 0;
    QString m_text;
    qint64 m_bytes = 0;
    OpenAIHTTPErrorResponse m_response;
};

} // namespace vocapel
