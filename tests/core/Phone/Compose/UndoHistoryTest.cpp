// test-labels: phone
#include "Phone/Compose/UndoHistory.h"
#include "Phone/Compose/UndoStack.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using Entry = UndoHistory::Entry;

TEST(UndoHistory, PushKeepsTheNewestEntriesUpToTheCap)
{
    UndoHistory history(2, 10);
    history.push(Entry::inserted("a"));
    history.push(Entry::deletedWord("b"));
    history.push(Entry::replaced("c", "d"));
    EXPECT_EQ(
        history.entries(), (QList<Entry>{Entry::deletedWord("b"), Entry::replaced("c", "d")}));

    for (int cap : {0, -1}) {
        UndoHistory none(cap, 10);
        none.push(Entry::inserted("a"));
        EXPECT_TRUE(none.entries().isEmpty()) << cap;
    }
}

TEST(UndoHistory, QuickTypingMergesIntoOneEntry)
{
    struct Case {
        const char* name;
        double cTime;
        QList<Entry> expected;
    };
    const Case cases[] = {
        {"within the window", 12.01, {Entry::inserted("abc")}},
        {"after a pause", 14.5, {Entry::inserted("ab"), Entry::inserted("c")}},
        {"clock went back", 9, {Entry::inserted("ab"), Entry::inserted("c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoHistory history(10, 10);
        history.pushSingleCharacter("a", 10);
        history.pushSingleCharacter("b", 12); // exactly 2.0 later
        history.pushSingleCharacter("c", c.cTime);
        EXPECT_EQ(history.entries(), c.expected);
    }
}

TEST(UndoHistory, MergingNeedsTheNewestEntryToBeTyped)
{
    UndoHistory history(10, 10);
    history.pushSingleCharacter("a", 1);
    history.push(Entry::deletedWord("word"));
    history.pushSingleCharacter("b", 1.5); // push ended the run
    history.pushSingleCharacter("c", 2);
    EXPECT_EQ(history.entries(),
        (QList<Entry>{Entry::inserted("a"), Entry::deletedWord("word"), Entry::inserted("bc")}));
    history.pushDeleted("c");
    history.pushSingleCharacter("d", 2.5);
    EXPECT_EQ(history.entries().last(), Entry::inserted("d"));
}

TEST(UndoHistory, BackspacesBuildOneDeletedRunWithinTheCap)
{
    UndoHistory history(10, 3);
    history.pushDeleted("c");
    history.pushDeleted("b");
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::deletedChars("bc")});
    history.pushDeleted("xy"); // would make four: not recorded
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::deletedChars("bc")});
    history.pushDeleted("a");
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::deletedChars("abc")});

    UndoHistory fresh(10, 3);
    fresh.pushDeleted("wxyz");
    EXPECT_EQ(fresh.entries(), QList<Entry>{Entry::deletedChars("xyz")});
    fresh.pushSingleCharacter("q", 1);
    fresh.pushDeleted("q");
    EXPECT_EQ(fresh.entries().size(), 3); // typing ended the run

    UndoHistory clusters(10, 2);
    clusters.pushDeleted(QString::fromUtf16(u"a👍🏽か\u3099"));
    EXPECT_EQ(clusters.entries(),
        QList<Entry>{Entry::deletedChars(QString::fromUtf16(u"👍🏽か\u3099"))});
}

TEST(UndoHistory, ReplaceLastInsertedOnlyTouchesTypedText)
{
    UndoHistory history(10, 10);
    history.replaceLastInserted("x");
    EXPECT_TRUE(history.entries().isEmpty());
    history.pushSingleCharacter("は", 1);
    history.pushSingleCharacter("は", 1.5);
    history.replaceLastInserted("ば");
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::inserted("はば")});
    // The merge run goes on after a replacement.
    history.pushSingleCharacter("い", 2);
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::inserted("はばい")});
    history.pushDeleted("い");
    history.replaceLastInserted("ぱ");
    EXPECT_EQ(history.entries().last(), Entry::deletedChars("い"));
    // The deleting run goes on after it, too.
    history.pushDeleted("ば");
    EXPECT_EQ(history.entries().last(), Entry::deletedChars("ばい"));
}

TEST(UndoHistory, TakeAndClearResetTheMergeState)
{
    UndoHistory history(10, 10);
    EXPECT_EQ(history.take(), std::nullopt);
    history.pushSingleCharacter("a", 1);
    history.pushSingleCharacter("b", 1.5);
    EXPECT_EQ(history.take(), Entry::inserted("ab"));
    EXPECT_EQ(history.take(), std::nullopt);
    history.pushSingleCharacter("c", 2);
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::inserted("c")});

    UndoHistory other(10, 10);
    other.pushSingleCharacter("c", 2);
    EXPECT_EQ(history, other);
    history.cursorMoved();
    EXPECT_EQ(history, UndoHistory(1, 1)); // caps take no part in equality
    history.pushSingleCharacter("d", 2.5);
    EXPECT_EQ(history.entries(), QList<Entry>{Entry::inserted("d")});
}

TEST(UndoHistory, MatchesBeforeCursor)
{
    struct Case {
        std::optional<QString> before;
        const char16_t* target;
        bool expected;
    };
    const Case cases[] = {
        {QString("これはテスト"), u"テスト", true},
        {QString("スト"), u"テスト", true},
        {QString("テスX"), u"テスト", false},
        {QString("テストです"), u"テスト", false},
        {std::nullopt, u"テスト", false},
        {QString(""), u"テスト", false},
        {QString("テスト"), u"", false},
        {QString::fromUtf16(u"かか\u3099"), u"が", true},
        {QString::fromUtf16(u"\u3099"), u"が", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(
            UndoHistory::matchesBeforeCursor(c.before, QString::fromUtf16(c.target)), c.expected);
    }
}

TEST(UndoStack, CountsQuickTypingAndRemembersOneEntry)
{
    using StackEntry = UndoStack::Entry;
    UndoStack stack;
    stack.pushSingleCharacter(1);
    stack.pushSingleCharacter(2);
    stack.pushSingleCharacter(3);
    EXPECT_EQ(stack.entry(), StackEntry::inserted(3));
    stack.pushSingleCharacter(5.5);
    EXPECT_EQ(stack.entry(), StackEntry::inserted(1));
    stack.push(StackEntry::deletedWord("word"));
    stack.pushSingleCharacter(5.6);
    EXPECT_EQ(stack.entry(), StackEntry::inserted(1));
    stack.push(StackEntry::replaced("old", 4));
    EXPECT_EQ(stack.take(), StackEntry::replaced("old", 4));
    EXPECT_EQ(stack.take(), std::nullopt);
    stack.pushSingleCharacter(6);
    stack.cursorMoved();
    EXPECT_EQ(stack, UndoStack());
}
