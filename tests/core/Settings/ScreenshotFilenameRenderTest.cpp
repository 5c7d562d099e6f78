#include "Settings/ScreenshotFilename.h"
#include "support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// A fixed zone far from UTC, so an hour formatted in the wrong zone shows.
const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));

QDateTime captureTime()
{
    return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), tokyo);
}

TEST(ScreenshotFilename, RendersDateGroupsLiteralTextAndSeparatorsAsFileNames)
{
    ASSERT_TRUE(tokyo.isValid());
    struct Case {
        QString fileTemplate;
        QString name;
    };
    const Case cases[] = {
        {ScreenshotFilename::defaultTemplate(),
            QString::fromUtf16(u"ボカペル スクリーンショット 2025-03-04 05.06.07")},
        {"", QString::fromUtf16(u"ボカペル スクリーンショット 2025-03-04 05.06.07")},
        {" \n ", QString::fromUtf16(u"ボカペル スクリーンショット 2025-03-04 05.06.07")},
        // Separators from the date output are replaced as well as literal ones.
        {"Shot {yyyy/MM/dd HH:mm}", "Shot 2025-03-04 05-06"},
        {"a/b:c", "a-b-c"},
        {"Shot {yyyy", "Shot {yyyy"},
        {"x}y", "x}y"},
        {"{}", ""},
        {"{yyyy}{MM}", "202503"},
        // en_US_POSIX whatever the user's language.
        {"{MMM}", "Mar"},
        {"{EEE}", "Tue"},
        {"  Shot  ", "  Shot  "},
        // A brace inside a group belongs to its pattern; the group ends at the first "}".
        {"{yyyy{}x}", "2025{x}"},
        // ICU quoting, not QDateTime's syntax.
        {"{'at' HH}", "at 05"},
        {QString::fromUtf16(u"写真{HH}時"), QString::fromUtf16(u"写真05時")},
        // A brace with a combining mark is another character, not a group.
        {QString::fromUtf16(u"{\u0301yyyy}"), QString::fromUtf16(u"{\u0301yyyy}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileTemplate.toStdString());
        EXPECT_EQ(ScreenshotFilename::render(c.fileTemplate, captureTime(), tokyo), c.name);
    }
}

TEST(ScreenshotFilename, FormatsInTheGivenZoneAndByDefaultInTheSystemOne)
{
    const QDateTime moment = captureTime();
    EXPECT_EQ(ScreenshotFilename::render("{HH}", moment, QTimeZone::utc()), "20");
    EXPECT_EQ(ScreenshotFilename::render("{HH}", moment, tokyo), "05");

    const QDateTime local = moment.toLocalTime();
    EXPECT_EQ(ScreenshotFilename::render("{yyyy-MM-dd HH.mm}", moment),
        local.toString("yyyy-MM-dd HH.mm"));
}

} // namespace
