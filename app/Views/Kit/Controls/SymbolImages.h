#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// Icons named by symbol name ("mic.fill", "checkmark", ...), drawn as glyphs of the Material
// Icons font that ships in the resource folder; resources/symbols.tsv maps each name to its
// glyph and to how it is drawn (plain, cut out of a disc, turned, or a character of the
// interface font), so that no two names look alike. Main thread only (the font is
// registered on first use).
namespace vocapel::SymbolImages {

// The glyph's code point for `name`; none when the table has no such name.
std::optional<char32_t> codePoint(const QString& name);
// Whether the icon font could be loaded from the resource folder.
bool fontAvailable();

// Draws the icon `name` centred in `box`, `points` high (times the caller's zoom when it
// applies one), in `tint`. A name without a glyph, or no font, gets a drawn placeholder: a
// dashed rounded square with a question mark.
void draw(
    QPainter& painter, const QRectF& box, const QString& name, double points, const QColor& tint);

} // namespace vocapel::SymbolImages
