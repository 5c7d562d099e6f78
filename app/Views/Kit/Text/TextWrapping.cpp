#include "Views/Kit/Text/TextWrapping.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace vocapel::TextWrapping {

int widestWord(const QString& text, const QFont& font)
{
    double widest = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // With no room at all every line holds a single piece.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(0);
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return int(std::ceil(widest));
}

int narrowestColumn(const QFont& font)
{
    constexpr int characters = 14;
    return characters * QFontMetrics(font).horizontalAdvance(QChar(0x3042));
}

} // namespace vocapel::TextWrapping
