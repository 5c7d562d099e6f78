#include "RecordingHint.h"

#include "Foundation/TextSupport.h"

#include <QStringList>

namespace vocapel::RecordingHint {

namespace {

bool isPlainKey(const QString& piece)
{
    static const QString keys = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    if (piece.size() == 1 && keys.contains(piece[0]))
        return true;
    if (piece == QLatin1String("space"))
        return true;
    if (piece.size() > 1 && piece[0] == QLatin1Char('f')) {
        const auto number = TextSupport::parseDecimalInteger(QStringView(piece).mid(1));
        return number && *number >= 1 && *number <= 19;
    }
    return false;
}

QString modifierSymbol(const QString& piece)
{
    if (piece == QLatin1String("cmd") || piece == QLatin1String("command"))
        return QStringLiteral("⌘");
    if (piece == QLatin1String("opt") || piece == QLatin1String("option")
        || piece == QLatin1String("alt"))
        return QStringLiteral("⌥");
    if (piece == QLatin1String("ctrl") || piece == QLatin1String("control"))
        return QStringLiteral("⌃");
    if (piece == QLatin1String("shift"))
        return QStringLiteral("⇧");
    return {};
}

// A compact label worked out from the text alone (the hint must not depend on whether
// the hotkey parser accepts it); anything it cannot read comes back upper-cased whole.
QString displayName(const QString& hotkey)
{
    QString symbols;
    std::optional<QString> mainKey;
    const QStringList pieces = hotkey.toLower().split(QLatin1Char('+'), Qt::KeepEmptyParts);
    for (const QString& raw : pieces) {
        const QString piece = TextSupport::trimmed(raw);
        const QString symbol = modifierSymbol(piece);
        if (!symbol.isEmpty()) {
            if (!symbols.contains(symbol))
                symbols += symbol;
            continue;
        }
        if (mainKey || !isPlainKey(piece))
            return hotkey.toUpper();
        mainKey = piece;
    }
    if (!mainKey)
        return hotkey.toUpper();
    return symbols
        + (*mainKey == QLatin1String("space") ? QStringLiteral("Space") : mainKey->toUpper());
}

} // namespace

QString text(RecordingMode mode, const QString& hotkey, bool isHold)
{
    const QString word = mode.isEdit() ? QStringLiteral("実行") : QStringLiteral("確定");
    if (hotkey.isEmpty())
        return QStringLiteral("✓ で") + word;
    const QString label = displayName(hotkey);
    if (isHold)
        return label + QStringLiteral(" を離すと") + word;
    return QStringLiteral("もう一度 ") + label + QStringLiteral(" で") + word;
}

} // namespace vocapel::RecordingHint
