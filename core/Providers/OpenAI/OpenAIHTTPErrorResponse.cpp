#include "OpenAIHTTPErrorResponse.h"

#include "Providers/JsonErrorBody.h"

namespace vocapel {

OpenAIHTTPErrorResponse OpenAIHTTPErrorResponse::parse(int httpStatus, const QString& body)
{
    OpenAIHTTPErrorResponse response;
    response.httpStatus = httpStatus;
    response.rawBody = body;
    const auto object = JsonErrorBody::errorObject(body);
    if (!object)
        return response;
    response.type = JsonErrorBody::stringValue(object->value(QLatin1String("type")));
    response.code = JsonErrorBody::stringValue(object->value(QLatin1String("code")));
    response.message = JsonErrorBody::stringValue(object->value(QLatin1String("message")));
    return response;
}

} // namespace vocapel
