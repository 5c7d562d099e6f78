#include "RecordingHint.h"

namespace vocapel::RecordingHint {

QString text(RecordingMode mode, const QString& hotkeyLabel, bool isHold)
{
    const QString word = mode.isEdit() ? QStringLiteral("実行") : QStringLiteral("確定");
    if (hotkeyLabel.isEmpty())
        return QStringLiteral("✓ で") + word;
    if (isHold)
        return hotkeyLabel + QStringLiteral(" を離すと") + word;
    return QStringLiteral("もう一度 ") + hotkeyLabel + QStringLiteral(" で") + word;
}

} // namespace vocapel::RecordingHint
