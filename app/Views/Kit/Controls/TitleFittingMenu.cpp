#include "Views/Kit/Controls/TitleFittingMenu.h"

#include "Views/Kit/Text/TextWrapping.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace vocapel {

namespace {

// The narrowest a menu gets, in average characters of its font.
constexpr int minimumCharacters = 12;

constexpr int titleFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

TitleFittingMenu::TitleFittingMenu(QWidget* parent)
    : QComboBox(parent)
{
    // The toolkit then asks for a new size whenever the titles change.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Taller than one line where a title wraps.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QComboBox::currentIndexChanged, this, &QWidget::updateGeometry);
}

int TitleFittingMenu::widthFor(int textWidth) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the title one pixel in from each side of its field.
    const QSize contents(textWidth + 2, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
}

QRect TitleFittingMenu::titleRect(int width, int height) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, height);
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

int TitleFittingMenu::extraHeight(const QString& title, int width) const
{
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(title) <= width)
        return 0;
    const QRect oneLine = metrics.boundingRect(title);
    const QRect lines = metrics.boundingRect(QRect(0, 0, width, 100000), titleFlags, title);
    return std::max(0, lines.height() - oneLine.height());
}

QSize TitleFittingMenu::sizeHint() const
{
    // The toolkit measures titles by their ink, which can be narrower than the pen advances
    // the style lays them out by.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    QSize hint = QComboBox::sizeHint();
    hint.setWidth(std::max(hint.width(), widthFor(widest)));
    return hint;
}

QSize TitleFittingMenu::minimumSizeHint() const
{
    int widestWord = 0;
    for (int i = 0; i < count(); ++i)
        widestWord = std::max(widestWord, TextWrapping::widestWord(itemText(i), font()));
    QSize hint = QComboBox::minimumSizeHint();
    hint.setWidth(std::max(
        std::min(hint.width(), widthFor(minimumCharacters * fontMetrics().averageCharWidth())),
        widthFor(widestWord)));
    return hint;
}

int TitleFittingMenu::heightForWidth(int width) const
{
    const int oneLine = QComboBox::sizeHint().height();
    return oneLine + extraHeight(currentText(), titleRect(width, oneLine).width());
}

void TitleFittingMenu::paintEvent(QPaintEvent* event)
{
    const QRect field = titleRect(width(), height());
    const QString title = currentText();
    if (fontMetrics().horizontalAdvance(title) <= field.width()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The title in as many lines as it needs, drawn as the style draws a single one.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText.clear();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    style()->drawItemText(&painter, field, titleFlags, palette(), isEnabled(), title);
}

} // namespace vocapel
