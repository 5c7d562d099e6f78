#include "Settings/Launcher/LauncherSymbols.h"
#include "Settings/Launcher/LauncherLayout.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(LauncherSymbolsTest, TheCatalogueHoldsEightCategoriesOfDistinctNames)
{
    const QList<LauncherSymbolCategory>& categories = LauncherSymbols::categories();
    const QStringList names{"音声・文字", "文書・ファイル", "編集・道具", "Web・通信",
        "アプリ・デバイス", "時間・予定", "人・仕事", "図形・記号"};
    const QList<qsizetype> sizes{20, 22, 20, 22, 30, 20, 28, 65};
    ASSERT_EQ(categories.size(), 8);
    QStringList joined;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(categories[i].name, names[i]);
        EXPECT_EQ(categories[i].symbols.size(), sizes[i]) << names[i].toStdString();
        joined += categories[i].symbols;
    }
    const QStringList& all = LauncherSymbols::all();
    EXPECT_EQ(all, joined);
    ASSERT_EQ(all.size(), 227);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 227);
    EXPECT_EQ(all.first(2), (QStringList{"mic.fill", "mic.circle.fill"}));
    EXPECT_EQ(all.last(), "hare.fill");
    EXPECT_EQ(categories[3].symbols.first(), "globe");
    EXPECT_EQ(categories[7].symbols.at(44), "delete.left.fill");
}

TEST(LauncherSymbolsTest, EveryKindsDefaultSymbolIsKnownAndThePlaceholderIsNot)
{
    for (const auto fixed : {LauncherCardKind::dictate, LauncherCardKind::edit,
             LauncherCardKind::custom, LauncherCardKind::filePage, LauncherCardKind::url,
             LauncherCardKind::phrase, LauncherCardKind::app, LauncherCardKind::screenshot}) {
        const QString symbol = LauncherCardKind(fixed).defaultSymbol();
        EXPECT_TRUE(LauncherSymbols::isKnown(symbol)) << symbol.toStdString();
    }
    EXPECT_FALSE(LauncherSymbols::isKnown(LauncherSymbols::placeholder()));
    EXPECT_FALSE(LauncherSymbols::isKnown(u"questionmark.square.dashed"));
    EXPECT_FALSE(LauncherSymbols::isKnown(u"Mic.fill"));
    EXPECT_FALSE(LauncherSymbols::isKnown(u"mic.fill "));
    EXPECT_FALSE(LauncherSymbols::isKnown(u""));
}
