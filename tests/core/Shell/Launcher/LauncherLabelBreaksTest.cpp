#include "Shell/Launcher/LauncherLabelBreaks.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using Level = LauncherLabelBreaks::Level;

namespace {

// The label cut at every opportunity of the level.
QStringList piecesOf(const QString& label, Level level)
{
    QStringList pieces;
    qsizetype start = 0;
    QList<qsizetype> ends = LauncherLabelBreaks::opportunities(label, level);
    ends.append(label.size());
    for (const qsizetype end : ends) {
        pieces.append(label.mid(start, end - start));
        start = end;
    }
    return pieces;
}

} // namespace

TEST(LauncherLabelBreaksTest, WordsAreRunsOfOneWritingOrSpaceSeparated)
{
    struct Case {
        QString label;
        QStringList words;
    };
    const Case cases[] = {
        {"スクリーンショット", {"スクリーンショット"}},
        {"ファイル起こし", {"ファイル", "起こし"}},
        {"音声入力", {"音声入力"}},
        {"録音したメモを文字にする", {"録音した", "メモ", "を", "文字にする"}},
        {"URLを開く", {"URL", "を", "開く"}},
        {"Google Chrome", {"Google ", "Chrome"}},
        {"メモ（下書き）", {"メモ", "（下書き）"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label.toStdString());
        EXPECT_EQ(piecesOf(each.label, Level::words), each.words);
    }
}

TEST(LauncherLabelBreaksTest, ALongWordPartsBetweenItsDictionaryWordsNeverBeforeASmallKana)
{
    EXPECT_EQ(piecesOf(QStringLiteral("スクリーンショット"), Level::wordParts),
        QStringList({"スクリーン", "ショット"}));
    // The dictionary splits "ランチャー" before its small kana; a line never starts there.
    const QStringList parts
        = piecesOf(QStringLiteral("アプリケーションランチャー"), Level::wordParts);
    EXPECT_EQ(parts.first(), QStringLiteral("アプリケーション"));
    for (const QString& part : parts) {
        SCOPED_TRACE(part.toStdString());
        EXPECT_FALSE(part.startsWith(u'ャ') || part.startsWith(u'ー'));
    }
}

TEST(LauncherLabelBreaksTest, AnywhereKeepsSmallKanaLongVowelsAndBracketsWithTheirNeighbours)
{
    EXPECT_EQ(piecesOf(QStringLiteral("スクリーンショット"), Level::anywhere),
        QStringList({"ス", "ク", "リー", "ン", "ショッ", "ト"}));
    EXPECT_EQ(piecesOf(QStringLiteral("（メモ）"), Level::anywhere), QStringList({"（メ", "モ）"}));
    // A word without spaces may break between any two letters.
    EXPECT_EQ(piecesOf(QStringLiteral("Docs"), Level::anywhere), QStringList({"D", "o", "c", "s"}));
}

TEST(LauncherLabelBreaksTest, EachLevelBreaksWhereItsStricterOnesDo)
{
    for (const QString label :
        {QStringLiteral("スクリーンショット"), QStringLiteral("録音したメモを文字にする"),
            QStringLiteral("Google Chrome"), QStringLiteral("アプリケーションランチャー")}) {
        SCOPED_TRACE(label.toStdString());
        const QList<qsizetype> words = LauncherLabelBreaks::opportunities(label, Level::words);
        const QList<qsizetype> parts = LauncherLabelBreaks::opportunities(label, Level::wordParts);
        const QList<qsizetype> anywhere
            = LauncherLabelBreaks::opportunities(label, Level::anywhere);
        for (const qsizetype at : words)
            EXPECT_TRUE(parts.contains(at)) << at;
        for (const qsizetype at : parts)
            EXPECT_TRUE(anywhere.contains(at)) << at;
    }
    EXPECT_TRUE(LauncherLabelBreaks::opportunities(QString(), Level::anywhere).isEmpty());
    EXPECT_TRUE(
        LauncherLabelBreaks::opportunities(QStringLiteral("あ"), Level::anywhere).isEmpty());
}
