#include "support/MenuTitles.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace vocapel::test {

::testing::AssertionResult showsEveryTitleWhole(const QComboBox& menu)
{
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.editable = menu.isEditable();
    const QRect field = menu.style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &menu);
    const QFontMetrics metrics(menu.font());
    for (int i = 0; i < menu.count(); ++i) {
        const QString title = menu.itemText(i);
        // The style draws the title one pixel in from each side of the field.
        const int needed = metrics.horizontalAdvance(title) + 2;
        if (needed > field.width())
            return ::testing::AssertionFailure()
                << '"' << title.toStdString() << "\" needs " << needed << " pixels, the menu "
                << menu.width() << " wide shows " << field.width();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vocapel::test
