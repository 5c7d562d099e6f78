#include "Views/Kit/Controls/SymbolImages.h"

#include "Settings/Launcher/LauncherSymbols.h"
#include "Shell/AppResources.h"
#include "Views/Screenshot/ScreenshotEditorToolbar.h"

#include "support/WidgetSnapshot.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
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

// One row of resources/symbols.tsv: the symbol name, what its picture shows (the icon
// font's name of the glyph, or the character itself), the code point and how it is drawn.
struct Row {
    QString name;
    QString shows;
    char32_t codePoint = 0;
    QString shape;
};

QList<Row> tableRows()
{
    QList<Row> rows;
    const std::optional<QString> path = AppResources::file(QStringLiteral("symbols.tsv"));
    if (!path)
        return rows;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        rows.append({fields.value(0), fields.value(1),
            char32_t(fields.value(2).toUInt(nullptr, 16)), fields.value(3)});
    }
    return rows;
}

// The glyph the icon font draws for the text `ligature` (its glyphs are named by ligatures:
// "pets" draws the paw); none when the name is not one glyph of the font.
std::optional<quint32> ligatureGlyph(const QFont& font, const QString& ligature)
{
    QTextLayout layout(ligature, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().glyphIndexes().size() != 1)
        return std::nullopt;
    return runs.first().glyphIndexes().first();
}

} // namespace

// The table says what each picture shows; that is the glyph the icon font names so, and a
// character drawn as text is the one its code point gives.
TEST(SymbolImagesTest, EveryPictureIsTheGlyphOrCharacterTheTableNames)
{
    ASSERT_TRUE(SymbolImages::fontAvailable());
    const std::optional<QString> fontPath
        = AppResources::file(QStringLiteral("fonts/MaterialIcons-Regular.ttf"));
    ASSERT_TRUE(fontPath.has_value());
    const QStringList families
        = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(*fontPath));
    ASSERT_FALSE(families.isEmpty());
    QFont icons(families.first());
    icons.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(icons);
    const QList<Row> rows = tableRows();
    ASSERT_GE(rows.size(), 230);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const char32_t code[] = {row.codePoint};
        const QString character = QString::fromUcs4(code, 1);
        if (row.shape == QLatin1String("text")) {
            EXPECT_EQ(row.shows, character);
            continue;
        }
        const QList<quint32> drawn = raw.glyphIndexesForString(character);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_NE(drawn.first(), 0u) << "the font has the code point";
        EXPECT_EQ(ligatureGlyph(icons, row.shows), std::optional<quint32>(drawn.first()))
            << row.shows.toStdString() << " is another glyph than U+" << std::hex
            << quint32(row.codePoint);
    }
}

// Names of things are drawn as those things: the icon font's glyph where it has one, else
// the thing's character in the interface font (as the cat is).
TEST(SymbolImagesTest, NamesOfThingsShowThoseThings)
{
    const struct {
        const char* name;
        const char* shows;
    } cases[] = {
        {"pawprint.fill", "pets"},
        {"cat.fill", "猫"},
        {"dog.fill", "犬"},
        {"hare.fill", "cruelty_free"},
        {"tortoise.fill", "亀"},
        {"bird.fill", "flutter_dash"},
        {"fish.fill", "set_meal"},
        // An open book and a closed one.
        {"book.fill", "menu_book"},
        {"book.closed.fill", "book"},
        {"crown.fill", "冠"},
        {"medal.fill", "workspace_premium"},
        {"heart.circle.fill", "favorite"},
        {"link.circle.fill", "link"},
    };
    QHash<QString, Row> byName;
    for (const Row& row : tableRows())
        byName.insert(row.name, row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(byName.contains(QString::fromUtf8(c.name)));
        EXPECT_EQ(byName.value(QString::fromUtf8(c.name)).shows.toStdString(), c.shows);
    }
}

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
