#include "RewritePolicy.h"

#include "Foundation/TextSupport.h"
#include "Phone/Config/PhoneConfig.h"

namespace vocapel {

namespace RewriteOwner {

StopKey stopKey(const std::optional<QString>& scope, const QString& mode, bool hasRewriteAll,
    qint64 customSlot, const QList<qint64>& dictateCustomSlots)
{
    if (mode == u"custom") {
        const int slot = PhoneConfig::normalizedCustomSlot(customSlot);
        return dictateCustomSlots.contains(slot) ? StopKey::dictateCustom(slot) : StopKey::mic();
    }
    if (scope == u"all")
        return StopKey::rewriteAll();
    if (scope == u"selection")
        return StopKey::mic();
    if (mode == u"edit" && hasRewriteAll)
        return StopKey::rewriteAll();
    return StopKey::mic();
}

} // namespace RewriteOwner

namespace RewritePolicy {

bool canApply(const std::optional<QString>& scope, const std::optional<QString>& currentSelected,
    const std::optional<QString>& currentBefore, const std::optional<QString>& currentAfter,
    const std::optional<QString>& contextTarget, std::optional<qint64> targetCount)
{
    QString current;
    if (scope == u"selection") {
        if (!currentSelected || currentSelected->isEmpty())
            return false;
        current = *currentSelected;
    } else if (scope == u"all") {
        current = currentBefore.value_or(QString()) + currentAfter.value_or(QString());
        if (targetCount != TextSupport::graphemeCount(current) || current.isEmpty())
            return false;
    } else {
        return false;
    }
    if (contextTarget)
        return TextSupport::canonicallyEqual(current, *contextTarget);
    return targetCount == TextSupport::graphemeCount(current);
}

} // namespace RewritePolicy

} // namespace vocapel
