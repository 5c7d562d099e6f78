#include "Views/Kit/Controls/SymbolImages.h"

#include "Settings/Launcher/LauncherSymbols.h"
#include "Views/Screenshot/ScreenshotEditorToolbar.h"

#include "support/WidgetSnapshot.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QColor tint(143, 184, 255);

QImage drawn(const QString& name)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SymbolImages::draw(painter, QRectF(0, 0, 32, 32), name, 20, tint);
    return image;
}

// Pixels drawn at least half opaque, and whether every one is in the tint's hue.
struct Ink {
    int pixels = 0;
    bool tinted = true;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
            if (pixel.alpha() < 128)
                continue;
            ++ink.pixels;
            if (std::abs(pixel.red() - tint.red()) > 2 || std::abs(pixel.blue() - tint.blue()) > 2)
                ink.tinted = false;
        }
    }
    return ink;
}

// Pixels whose coverage differs by more than a third between the two pictures.
int pixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 85)
                ++apart;
        }
    }
    return apart;
}

// Every name a launcher card, the symbol picker or the screenshot editor's toolbar draws
// from the table.
QStringList namesDrawn()
{
    QStringList names = LauncherSymbols::all();
    for (const ScreenshotEditorTool tool : allCases<ScreenshotEditorTool>()) {
        const QString name = ScreenshotEditorToolbar::symbol(tool);
        if (SymbolImages::codePoint(name) && !names.contains(name))
            names.append(name);
    }
    names << "arrow.uturn.backward"
          << "arrow.uturn.forward"
          << "checkmark"
          << "plus" << LauncherSymbols::placeholder();
    return names;
}

} // namespace

TEST(SymbolImagesTest, EveryNameHasAPictureOfItsOwn)
{
    ASSERT_TRUE(SymbolImages::fontAvailable());
    const QStringList names = namesDrawn();
    QList<QImage> pictures;
    for (const QString& name : names)
        pictures.append(drawn(name));
    // More than the edges of one glyph drawn twice: a mark of its own, such as the minus
    // that tells "minus.circle.fill" from "circle.fill", is a dozen pixels and more.
    constexpr int enough = 12;
    int closest = 32 * 32;
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (qsizetype j = i + 1; j < names.size(); ++j) {
            const int apart = pixelsApart(pictures[i], pictures[j]);
            closest = std::min(closest, apart);
            EXPECT_GE(apart, enough)
                << names[i].toStdString() << " looks like " << names[j].toStdString();
        }
    }
    RecordProperty("closestPairPixelsApart", closest);
}

TEST(SymbolImagesTest, EveryNameTheLauncherDrawsHasAGlyphThatRendersInTheTint)
{
    ASSERT_TRUE(SymbolImages::fontAvailable());
    QStringList names = LauncherSymbols::all();
    names << "checkmark"
          << "plus" << LauncherSymbols::placeholder();
    ASSERT_EQ(names.size(), 230);
    const QImage placeholder = drawn(QStringLiteral("no.such.symbol"));

    QImage sheet(32 * 16, 32 * ((names.size() + 15) / 16), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(58, 56, 62));
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_TRUE(SymbolImages::codePoint(names[i]).has_value());
        const QImage image = drawn(names[i]);
        const Ink ink = inkOf(image);
        EXPECT_GT(ink.pixels, 10);
        EXPECT_TRUE(ink.tinted);
        EXPECT_NE(image, placeholder);
        painter.drawImage(QPoint(i % 16 * 32, i / 16 * 32), image);
    }
    painter.end();
    EXPECT_FALSE(saveImageSnapshot(sheet, QStringLiteral("symbol-images")).isEmpty());
}

TEST(SymbolImagesTest, AnUnmappedNameGetsADrawnPlaceholder)
{
    EXPECT_FALSE(SymbolImages::codePoint(QStringLiteral("no.such.symbol")).has_value());
    const Ink ink = inkOf(drawn(QStringLiteral("no.such.symbol")));
    EXPECT_GT(ink.pixels, 10);
    EXPECT_TRUE(ink.tinted);
}
