#pragma once

#include "Foundation/LocalizedError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"

namespace vocapel {

// A failure of the Gemini client. The description is meant for the log: a `response`
// carries the whole error body. Users see GeminiUserErrorMessage's texts instead.
class GeminiError : public LocalizedError {
public:
    enum class Kind {
        // A 2xx body that is not JSON.
        invalidResponse,
        // A 2xx body without candidates that names a prompt block reason.
        blocked,
        // A 2xx body that yields no text (also built by callers for empty outcomes).
        noTranscript,
        // A failure told in free text.
        api,
        // An HTTP status outside 200-299.
        response,
        invalidURL,
        invalidHTTPResponse,
    };

    static GeminiError invalidResponse(int httpStatus, QString responseBody);
    static GeminiError blocked(QString reason, int httpStatus, QString responseBody);
    static GeminiError noTranscript(int httpStatus, QString responseBody);
    static GeminiError api(QString message);
    static GeminiError response(GeminiHTTPErrorResponse response);
    static GeminiError invalidURL();
    static GeminiError invalidHTTPResponse();

    Kind kind() const { return m_kind; }
    // The status of `invalidResponse`, `blocked`, `noTranscript` and `response`; else 0.
    int httpStatus() const { return m_httpStatus; }
    // The body of `invalidResponse`, `blocked` and `noTranscript`; a `response` keeps its
    // body in `httpErrorResponse().rawBody`.
    const QString& responseBody() const { return m_responseBody; }
    // The block reason of `blocked`, or the text of `api`.
    const QString& reason() const { return m_detail; }
    const QString& apiMessage() const { return m_detail; }
    // The parsed body of `response`.
    const GeminiHTTPErrorResponse& httpErrorResponse() const { return m_response; }

    QString description() const override;

    bool operator==(const GeminiError& other) const
    {
        return m_kind == other.m_kind && m_httpStatus == other.m_httpStatus
            && m_detail == other.m_detail && m_responseBody == other.m_responseBody
            && m_response == other.m_response;
    }

private:
    explicit GeminiError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    int m_httpStatus = 0;
    QString m_detail;
    QString m_responseBody;
    GeminiHTTPErrorResponse m_response;
};

} // namespace vocapel
