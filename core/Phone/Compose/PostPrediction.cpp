#include "Phone/Compose/PostPrediction.h"

#include "Foundation/TextSupport.h"

#include <QSet>

namespace vocapel::PostPrediction {

namespace {

bool hasLineBreak(const QString& text)
{
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if ((code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029)
            return true;
    }
    return false;
}

} // namespace

QStringList filtered(const QStringList& predictions, const QString& committed, int max)
{
    QStringList taken;
    if (max < 1)
        return taken;
    QSet<QString> seen;
    for (const QString& prediction : predictions) {
        if (prediction.isEmpty() || prediction == committed || hasLineBreak(prediction)
            || seen.contains(prediction))
            continue;
        seen.insert(prediction);
        taken.append(prediction);
        if (taken.size() >= max)
            break;
    }
    return taken;
}

bool stillValid(const std::optional<QString>& contextBefore, const QString& lastInserted)
{
    return contextBefore && TextSupport::hasSuffix(*contextBefore, lastInserted);
}

} // namespace vocapel::PostPrediction
