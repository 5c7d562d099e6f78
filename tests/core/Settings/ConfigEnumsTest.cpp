#include "Settings/AppearanceMode.h"
#include "Settings/BarPositionMode.h"
#include "Settings/LauncherPositionMode.h"
#include "Settings/ScreenshotFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Every case round-trips through its raw value; listed words outside the table, other
// letter cases and blanks give no value and normalise to the fallback.
template <typename E> void expectRawValues(const QList<QPair<E, QString>>& table, E fallback)
{
    QList<E> order;
    for (const auto& [value, raw] : table) {
        SCOPED_TRACE(raw.toStdString());
        order.append(value);
        EXPECT_EQ(toString(value), raw);
        EXPECT_EQ(fromString<E>(raw), value);
        EXPECT_EQ(normalized<E>(raw), value);
        const QString variants[]
            = {raw.toUpper(), raw.left(1).toUpper() + raw.mid(1), raw + u' ', u' ' + raw};
        for (const QString& variant : variants) {
            SCOPED_TRACE(variant.toStdString());
            EXPECT_EQ(fromString<E>(variant), std::nullopt);
            EXPECT_EQ(normalized<E>(variant), fallback);
        }
    }
    EXPECT_EQ(allCases<E>(), order);
    EXPECT_EQ(fromString<E>(u""), std::nullopt);
    EXPECT_EQ(normalized<E>(u""), fallback);
    EXPECT_EQ(normalized<E>(u"something"), fallback);
}

} // namespace

TEST(ConfigEnums, MatchRawValuesExactlyAndFallBack)
{
    {
        SCOPED_TRACE("ScreenshotFormat");
        expectRawValues<ScreenshotFormat>(
            {{ScreenshotFormat::png, "png"}, {ScreenshotFormat::jpeg, "jpeg"}},
            ScreenshotFormat::png);
    }
    {
        SCOPED_TRACE("AppearanceMode");
        expectRawValues<AppearanceMode>(
            {{AppearanceMode::system, "system"}, {AppearanceMode::light, "light"},
                {AppearanceMode::dark, "dark"}},
            AppearanceMode::system);
    }
    {
        SCOPED_TRACE("BarPositionMode");
        expectRawValues<BarPositionMode>({{BarPositionMode::remember, "remember"},
                                             {BarPositionMode::bottomCenter, "bottom_center"}},
            BarPositionMode::remember);
        EXPECT_EQ(fromString<BarPositionMode>(u"bottomCenter"), std::nullopt);
    }
    {
        SCOPED_TRACE("LauncherPositionMode");
        expectRawValues<LauncherPositionMode>(
            {{LauncherPositionMode::screenCenter, "screen_center"},
                {LauncherPositionMode::remember, "remember"}},
            LauncherPositionMode::screenCenter);
    }
    EXPECT_EQ(normalized<ScreenshotFormat>(u"jpg"), ScreenshotFormat::png);
}

TEST(ConfigEnums, ScreenshotFormatsHaveTheirFileExtensions)
{
    EXPECT_EQ(fileExtension(ScreenshotFormat::png), "png");
    EXPECT_EQ(fileExtension(ScreenshotFormat::jpeg), "jpg");
}
