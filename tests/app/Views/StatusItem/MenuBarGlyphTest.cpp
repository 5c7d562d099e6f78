#include "Views/StatusItem/MenuBarGlyph.h"

#include "support/WidgetSnapshot.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vocapel;
using namespace vocapel::test;

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The icon as a tray host shows it: laid over the panel's colour.
QImage onPanel(const QImage& icon, const QColor& panel)
{
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(panel);
    // Pixel for pixel: the icon's two pixels a point stay two pixels.
    QImage pixels = icon;
    pixels.setDevicePixelRatio(1);
    QPainter painter(&shown);
    painter.drawImage(QPoint(0, 0), pixels);
    return shown;
}

int count(const QImage& image, const std::function<bool(int x, int y)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(x, y) ? 1 : 0;
    return n;
}

} // namespace

// A panel's user sees the mark where its pixels stand out from the panel by at least 3:1,
// the contrast asked of a control's outline. The plain mark in the desktop's text colour
// disappears on a panel of about the same shade; the ringed one keeps at least an outline
// as long as the mark's edge standing out on every panel.
TEST(TrayGlyph, StandsOutOnLightAndDarkPanels)
{
    const struct {
        const char* name;
        QColor mark;
    } marks[] = {
        {"light-desktop-text", QColor(0, 0, 0)},
        {"dark-desktop-text", QColor(255, 255, 255)},
        {"grey-text", QColor(128, 128, 128)},
        {"recording", QColor(255, 59, 48)},
        {"processing", QColor(0, 122, 255)},
    };
    const struct {
        const char* name;
        QColor colour;
    } panels[] = {{"light", QColor(0xe0, 0xe0, 0xe0)}, {"dark", QColor(0x30, 0x30, 0x30)}};

    for (const auto& mark : marks) {
        // The mark's own pixels, without any rim.
        const QImage plain = MenuBarGlyph::image(mark.mark);
        const auto ink = [&](int x, int y) {
            return plain.rect().contains(x, y) && plain.pixelColor(x, y).alpha() >= 128;
        };
        const int edge = count(plain, [&](int x, int y) {
            return ink(x, y)
                && (!ink(x - 1, y) || !ink(x + 1, y) || !ink(x, y - 1) || !ink(x, y + 1));
        });
        ASSERT_GT(edge, 60);
        const QImage ringed = MenuBarGlyph::imageWithHalo(mark.mark);
        ASSERT_EQ(ringed.size(), plain.size());
        for (const auto& panel : panels) {
            SCOPED_TRACE(std::string(mark.name) + " on " + panel.name);
            const QImage shown = onPanel(ringed, panel.colour);
            saveImageSnapshot(shown,
                QStringLiteral("tray-glyph-%1-on-%2")
                    .arg(QLatin1String(mark.name), QLatin1String(panel.name)));
            const int standingOut = count(shown, [&](int x, int y) {
                return contrast(shown.pixelColor(x, y), panel.colour) >= 3.0;
            });
            EXPECT_GE(standingOut, edge) << edge << " pixels on the mark's edge";
        }
    }
}

TEST(TrayGlyph, RimTakesTheShadeFurthestFromTheMark)
{
    const struct {
        QColor mark;
        QColor rim;
    } cases[] = {
        {QColor(0, 0, 0), QColor(255, 255, 255)},
        {QColor(40, 40, 40), QColor(255, 255, 255)},
        {QColor(255, 255, 255), QColor(0, 0, 0)},
        {QColor(220, 220, 220), QColor(0, 0, 0)},
        {QColor(255, 59, 48), QColor(0, 0, 0)},
        {QColor(0, 122, 255), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark.name().toStdString());
        EXPECT_EQ(MenuBarGlyph::haloColor(c.mark), c.rim);
    }
}

TEST(TrayGlyph, RingedMarkKeepsTheShapeOfThePlainOne)
{
    const QImage plain = MenuBarGlyph::image(Qt::black);
    const QImage ringed = MenuBarGlyph::imageWithHalo(Qt::black);
    // Wherever the plain mark is fully drawn, the ringed one shows the mark's colour; the
    // rim lies only around it, and the corners stay clear.
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixelColor(x, y).alpha() == 255)
                ASSERT_EQ(ringed.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
        }
    }
    EXPECT_EQ(ringed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(ringed.pixelColor(35, 35).alpha(), 0);
    const auto drawn = [](const QImage& image) {
        return count(image, [&](int x, int y) { return image.pixelColor(x, y).alpha() > 0; });
    };
    EXPECT_GT(drawn(ringed), drawn(plain) + 50) << "the rim goes around the mark";
}
