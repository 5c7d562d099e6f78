#include "Dictation/DictationStatusText.h"

#include "Foundation/TextSupport.h"

namespace vocapel::DictationStatusText {

QString success(double elapsedSeconds, const QString& text)
{
    constexpr qsizetype previewLength = 18;
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("✓ ") + TextSupport::formatFixed(elapsedSeconds, 1)
        + QStringLiteral("s「") + TextSupport::prefixGraphemes(flat, previewLength)
        + QStringLiteral("…」");
}

} // namespace vocapel::DictationStatusText
