#include "Views/Kit/Controls/TitleFittingMenu.h"

#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vocapel {

namespace {

// The narrowest a menu gets, in average characters of its font.
constexpr int minimumCharacters = 12;

} // namespace

TitleFittingMenu::TitleFittingMenu(QWidget* parent)
    : QComboBox(parent)
{
    // The toolkit then asks for a new size whenever the titles change.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

int TitleFittingMenu::widthFor(int textWidth) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the title one pixel in from each side of its field.
    const QSize contents(textWidth + 2, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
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
    QSize hint = QComboBox::minimumSizeHint();
    hint.setWidth(
        std::min(hint.width(), widthFor(minimumCharacters * fontMetrics().averageCharWidth())));
    return hint;
}

} // namespace vocapel
