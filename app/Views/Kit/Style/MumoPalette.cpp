#include "Views/Kit/Style/MumoPalette.h"

#include "Views/Kit/Style/MumoColors.h"

namespace vocapel::MumoPalette {

QPalette controls(bool dark)
{
    const auto c = [dark](const MumoColorToken& token) { return token.rgb(dark).cgColor(); };
    const QColor background = c(Color::mumoBackground);
    const QColor surface = c(Color::mumoSurface);
    const QColor border = c(Color::mumoBorder);
    const QColor text = c(Color::mumoText);
    const QColor sub = c(Color::mumoSub);

    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    // Fields and buttons at rest are filled like cards.
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, background);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::PlaceholderText, sub);
    palette.setColor(QPalette::BrightText, c(Color::mumoOnAccent));
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, text);
    // Selections and the focus ring are accent-coloured.
    palette.setColor(QPalette::Highlight, c(Color::mumoAccent));
    palette.setColor(QPalette::HighlightedText, c(Color::mumoOnAccent));
    palette.setColor(QPalette::Link, c(Color::mumoAccentText));
    palette.setColor(QPalette::LinkVisited, c(Color::mumoAccentText));
    // The bevel shades: lines and edges are the border colour.
    palette.setColor(QPalette::Light, surface);
    palette.setColor(QPalette::Midlight, background);
    palette.setColor(QPalette::Mid, border);
    palette.setColor(QPalette::Dark, border);
    palette.setColor(QPalette::Shadow, border);

    // Disabled controls sink into the page and keep a readable, quieter label.
    for (const QPalette::ColorRole role :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, sub);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Button, background);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, border);
    return palette;
}

QColor controlOutline(bool dark, bool enabled)
{
    const QColor sub = Color::mumoSub.rgb(dark).cgColor();
    if (enabled)
        return sub;
    const QColor border = Color::mumoBorder.rgb(dark).cgColor();
    return QColor((sub.red() + border.red()) / 2, (sub.green() + border.green()) / 2,
        (sub.blue() + border.blue()) / 2);
}

} // namespace vocapel::MumoPalette
