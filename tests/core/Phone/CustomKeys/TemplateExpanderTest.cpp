// test-labels: phone
#include "Phone/CustomKeys/TemplateExpander.h"

#include "support/QtPrinters.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;

namespace {

const QTimeZone tokyo("Asia/Tokyo");

// 2026-03-05 09:07 in Tokyo, a Thursday.
QDateTime morning()
{
    return QDateTime(QDate(2026, 3, 5), QTime(9, 7), tokyo);
}

TemplateExpansion expanded(const QString& text)
{
    return TemplateExpander::expand(text, morning(), QLocale(u"ja_JP"_s), tokyo);
}

} // namespace

TEST(TemplateExpander, ExpandsTokensAndPlacesTheCursor)
{
    struct Case {
        QString source;
        QString text;
        std::optional<qint64> cursorBack;
    };
    const Case cases[] = {
        {u"{date}（{weekday}）{time}"_s, u"2026/3/5（木曜日）9:07"_s, std::nullopt},
        {u"{weekday:short}"_s, u"木"_s, std::nullopt},
        {u"お疲れ様です。{cursor}よろしくお願いします"_s, u"お疲れ様です。よろしくお願いします"_s,
            10},
        {u"拝啓{cursor}"_s, u"拝啓"_s, 0},
        {u"{cursor}{date}"_s, u"2026/3/5"_s, 8},
        {u"{date:}x"_s, u"x"_s, std::nullopt},
        {u"{name}{cursor:x}"_s, u"{name}{cursor:x}"_s, std::nullopt},
        {u"{date:yyyy-MM-dd} {time:HH時mm分}"_s, u"2026-03-05 09時07分"_s, std::nullopt},
        {u"{date:yyyy:MM}"_s, u"2026:03"_s, std::nullopt},
        // Two cursors: both vanish, counted from the first.
        {u"a{cursor}b{cursor}c"_s, u"abc"_s, 2},
        // Emoji and combining sequences are one character each.
        {u"{cursor}👍🏽か\u3099👨‍👩‍👧"_s, u"👍🏽か\u3099👨‍👩‍👧"_s,
            3},
        // Not tokens: other names, arguments, case or blanks.
        {u"{weekday:long}{Date}{ date}{}{cursor:end}"_s,
            u"{weekday:long}{Date}{ date}{}{cursor:end}"_s, std::nullopt},
        {u"{{date}}"_s, u"{{date}}"_s, std::nullopt},
        {u"no tokens"_s, u"no tokens"_s, std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        const TemplateExpansion result = expanded(c.source);
        EXPECT_EQ(result.text, c.text) << c.source.toStdString();
        EXPECT_EQ(result.cursorBack, c.cursorBack) << c.source.toStdString();
    }
}

TEST(TemplateExpander, UsesTheGivenZoneLocaleAndTheGregorianCalendar)
{
    const QDateTime instant = morning();
    // The same instant is still the 4th in New York.
    const QTimeZone newYork("America/New_York");
    EXPECT_EQ(TemplateExpander::expand(
                  u"{date} {time} {weekday}"_s, instant, QLocale(u"en_US"_s), newYork)
                  .text,
        u"2026/3/4 19:07 Wednesday"_s);
    // A locale whose default calendar is not Gregorian still gets Gregorian years.
    EXPECT_EQ(TemplateExpander::expand(
                  u"{date:y}"_s, instant, QLocale(QLocale::Japanese, QLocale::Japan), tokyo)
                  .text,
        u"2026"_s);
    EXPECT_EQ(TemplateExpander::expand(u"{date:G y}"_s, instant, QLocale(u"th_TH"_s), tokyo).text,
        u"ค.ศ. 2026"_s);
    // A zone ICU knows only by its offset.
    EXPECT_EQ(
        TemplateExpander::expand(u"{time}"_s, instant, QLocale(u"ja_JP"_s), QTimeZone(3600)).text,
        u"1:07"_s);
}

TEST(TemplateExpander, LabelsAndRecognitionFollowTheSameTokens)
{
    struct Case {
        QString text;
        bool contains;
        QString label;
    };
    const Case cases[] = {
        {u"{date} {time}"_s, true, u"日付 時刻"_s},
        {u"拝啓{cursor}"_s, true, u"拝啓"_s},
        {u"{weekday:short}と{weekday}"_s, true, u"曜日と曜日"_s},
        {u"{date:yyyy}年"_s, true, u"日付年"_s},
        {u"{name}"_s, false, u"{name}"_s},
        {u"plain"_s, false, u"plain"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemplateExpander::containsToken(c.text), c.contains) << c.text.toStdString();
        EXPECT_EQ(TemplateExpander::keyLabel(c.text), c.label);
    }
}

TEST(TemplateExpander, ThreadsExpandingAtOnceGetTheSameAnswer)
{
    QList<QFuture<TemplateExpansion>> runs;
    for (int i = 0; i < 8; ++i)
        runs.append(QtConcurrent::run([] { return expanded(u"{cursor}{date}（{weekday}）"_s); }));
    for (QFuture<TemplateExpansion>& run : runs)
        EXPECT_EQ(run.result(), (TemplateExpansion{u"2026/3/5（木曜日）"_s, 13}));
}
