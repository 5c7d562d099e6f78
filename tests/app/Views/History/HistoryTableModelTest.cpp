#include "Views/History/HistoryTableModel.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct RowTextCase {
    const char* name;
    QString text;
    bool failed;
    QString shown;
};

class HistoryRowText : public ::testing::TestWithParam<RowTextCase> { };

// A row holds at most 60 characters of the text; one that had to be cut ends with "…" so it
// is not taken for the whole text, and one that fits is shown as it is.
TEST_P(HistoryRowText, ACutRowEndsWithAnEllipsis)
{
    const RowTextCase& c = GetParam();
    HistoryRecord record;
    record.ts = QStringLiteral("2026-03-01 10:00:00");
    if (c.failed) {
        record.failed = true;
        record.error = c.text;
    } else {
        record.text = c.text;
    }
    EXPECT_EQ(HistoryTableModel::contentText(record), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, HistoryRowText,
    ::testing::Values(
        RowTextCase{"Short", QStringLiteral("こんにちは"), false, QStringLiteral("こんにちは")},
        RowTextCase{"ExactlySixty", repeated(QStringLiteral("あいうえお"), 12), false,
            repeated(QStringLiteral("あいうえお"), 12)},
        RowTextCase{"SixtyOne", repeated(QStringLiteral("あいうえお"), 12) + QStringLiteral("か"),
            false, repeated(QStringLiteral("あいうえお"), 12) + QStringLiteral("…")},
        // A line feed counts as one character, shown as a blank.
        RowTextCase{"LineFeedsCount", repeated(QStringLiteral("一二三四\n"), 13), false,
            repeated(QStringLiteral("一二三四 "), 12) + QStringLiteral("…")},
        // Emoji made of several code points are one character each and are never split.
        RowTextCase{"WholeEmoji", repeated(QStringLiteral("👩‍💻"), 61), false,
            repeated(QStringLiteral("👩‍💻"), 60) + QStringLiteral("…")},
        RowTextCase{"SixtyEmoji", repeated(QStringLiteral("👍🏽"), 60), false,
            repeated(QStringLiteral("👍🏽"), 60)},
        // A failed record's mark and error share the 60 characters.
        RowTextCase{"LongError", repeated(QStringLiteral("エラー"), 20), true,
            QStringLiteral("【失敗】") + repeated(QStringLiteral("エラー"), 18)
                + QStringLiteral("エラ…")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
