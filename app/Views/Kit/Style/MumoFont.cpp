#include "Views/Kit/Style/MumoFont.h"

#include "Views/Kit/Style/MumoEnvironment.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace vocapel::MumoFont {

namespace {

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0.0 ? dpi : 96.0;
}

} // namespace

QFont system(double points, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    // A pixel size would be rounded to whole pixels; 16.25 must stay 16.25.
    font.setPointSizeF(points * 72.0 / logicalDpi());
    font.setWeight(weight);
    return font;
}

QFont scaled(const QWidget& widget, double points, QFont::Weight weight)
{
    return system(points * MumoEnvironment::fontScale(widget), weight);
}

QFont scaledMonospaced(const QWidget& widget, double points)
{
    QFont font = scaled(widget, points);
    font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    font.setStyleHint(QFont::Monospace);
    return font;
}

double pixelSize(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * logicalDpi() / 72.0;
}

const QFont& screenshotOverlayCaptionNSFont()
{
    static const QFont font = system(12);
    return font;
}

const QFont& screenshotOverlaySubtitleNSFont()
{
    static const QFont font = system(15, QFont::DemiBold);
    return font;
}

const QFont& screenshotEditorTextNSFont()
{
    static const QFont font = system(24, QFont::Bold);
    return font;
}

} // namespace vocapel::MumoFont
