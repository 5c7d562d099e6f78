#include "AlertPresenting.h"

namespace vocapel {

void AlertPresenting::askYesNo(
    const QString& message, const QObject* context, std::function<void(bool yes)> answered)
{
    AlertRequest request;
    request.messageText = QStringLiteral("ボカペル");
    request.informativeText = message;
    request.buttons = {QStringLiteral("はい"), QStringLiteral("いいえ")};
    ask(request, context, [answered = std::move(answered)](const AlertResponse& response) {
        if (answered)
            answered(response.button == 0);
    });
}

} // namespace vocapel
