#include "Views/Kit/Controls/SymbolImages.h"

#include "Settings/Launcher/LauncherSymbols.h"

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

} // namespace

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
