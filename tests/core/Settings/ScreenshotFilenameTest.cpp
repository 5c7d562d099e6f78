#include "Settings/ScreenshotFilename.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(ScreenshotFilename, BlankTemplatesFallBackToTheDefault)
{
    const QString fallback = ScreenshotFilename::defaultTemplate();
    EXPECT_EQ(fallback, QString::fromUtf16(u"ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}"));
    EXPECT_EQ(fallback.toUtf8().size(), 62);

    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"", fallback},
        {" \n\t\r\n", fallback},
        {QString::fromUtf16(u"\u3000\u2028"), fallback},
        {"  Shot  ", "  Shot  "},
        {"\nx\n", "\nx\n"},
        {QString::fromUtf16(u"\u200B"), QString::fromUtf16(u"\u200B")},
        {"{HH}", "{HH}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(ScreenshotFilename::normalizedTemplate(c.in), c.out);
    }
}
