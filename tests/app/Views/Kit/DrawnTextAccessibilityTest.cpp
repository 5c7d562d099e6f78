#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/WrappingTextBlock.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace vocapel;

namespace {

struct DrawnTextCase {
    const char* name;
    std::function<QWidget*(QWidget& parent)> make;
    QString expectedName;
};

// Texts the kit paints itself reach screen readers as static texts named by what they show,
// unless the code gives them a name of their own.
TEST(DrawnTextAccessibility, PaintedTextsAreStaticTextsNamedByTheirText)
{
    const DrawnTextCase cases[] = {
        {"single line",
            [](QWidget& parent) { return new MumoText(QStringLiteral("履歴"), &parent); },
            QStringLiteral("履歴")},
        {"wrapping lines",
            [](QWidget& parent) {
                auto* text = new MumoText(QStringLiteral("入力 [Space]\n編集 [Tab]"), &parent);
                text->setWrapping(true);
                return text;
            },
            QStringLiteral("入力 [Space]\n編集 [Tab]")},
        {"text set later",
            [](QWidget& parent) {
                auto* text = new MumoText(QString(), &parent);
                text->setText(QStringLiteral("保存しました"));
                return text;
            },
            QStringLiteral("保存しました")},
        {"own accessible name",
            [](QWidget& parent) {
                auto* text = new MumoText(QStringLiteral("⌘"), &parent);
                text->setAccessibleName(QStringLiteral("コマンド"));
                return text;
            },
            QStringLiteral("コマンド")},
        {"coloured runs",
            [](QWidget& parent) {
                auto* block = new WrappingTextBlock(QApplication::font(), 4, &parent);
                block->setRuns({{QStringLiteral("マイクが"), Qt::black},
                    {QStringLiteral("見つかりません"), Qt::red}});
                return block;
            },
            QStringLiteral("マイクが見つかりません")},
    };
    for (const DrawnTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        QWidget* widget = c.make(parent);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->isValid());
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.expectedName);
        // The text belongs to its parent in the tree screen readers walk.
        QAccessibleInterface* parent11y = accessible->parent();
        ASSERT_NE(parent11y, nullptr);
        EXPECT_EQ(parent11y->object(), &parent);
        EXPECT_GE(parent11y->indexOfChild(accessible), 0);
    }
}

// A plain widget is left to Qt's own interfaces.
TEST(DrawnTextAccessibility, OtherWidgetsKeepQtsInterfaces)
{
    MumoText text(QStringLiteral("x"));
    QWidget plain;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(accessible, nullptr);
    EXPECT_NE(accessible->role(), QAccessible::StaticText);
}

} // namespace
