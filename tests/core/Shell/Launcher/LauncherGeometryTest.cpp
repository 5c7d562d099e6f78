#include "Shell/Launcher/LauncherGeometry.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(LauncherGeometryTest, ThePanelFitsTheGridAndIsNeverNarrowerThan432)
{
    struct Case {
        qint64 columns, rows;
        double width, height;
    };
    const Case cases[] = {
        {3, 2, 432, 280},
        {4, 2, 536, 280},
        {5, 3, 664, 408},
        {6, 4, 792, 536},
        {6, 5, 792, 664},
        {1, 1, 432, 152},
        {0, 0, 432, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        EXPECT_EQ(LauncherGeometry::size(c.columns, c.rows), QSizeF(c.width, c.height));
    }
}

TEST(LauncherGeometryTest, CellKeysRunFromOneToNineThenAToU)
{
    struct Case {
        qsizetype index;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {0, "1"},
        {8, "9"},
        {9, "A"},
        {28, "T"},
        {29, "U"},
        {30, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LauncherGeometry::key(c.index), c.key);
        if (c.key) {
            EXPECT_EQ(LauncherGeometry::index(*c.key), c.index);
        }
    }
}

TEST(LauncherGeometryTest, TypedKeysFindTheirCellInEitherCase)
{
    struct Case {
        QString typed;
        std::optional<qsizetype> index;
    };
    const Case cases[] = {
        {"u", 29},
        {"U", 29},
        {"a", 9},
        {"9", 8},
        {"1", 0},
        {"V", std::nullopt},
        {"v", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"1A", std::nullopt},
        {"uu", std::nullopt},
        {" ", std::nullopt},
        {QString::fromUtf16(u"Ａ"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(LauncherGeometry::index(c.typed), c.index);
    }
}
