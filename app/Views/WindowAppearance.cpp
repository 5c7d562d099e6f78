#include "Views/WindowAppearance.h"

#include <QVariant>
#include <QWidget>

namespace vocapel::WindowAppearance {

namespace {

constexpr const char* property = "vocapelAppearance";

} // namespace

void apply(QWidget& window, AppearanceMode mode)
{
    QVariant value;
    if (mode == AppearanceMode::light)
        value = QStringLiteral("light");
    else if (mode == AppearanceMode::dark)
        value = QStringLiteral("dark");
    if (window.property(property) == value)
        return;
    window.setProperty(property, value);
    window.update();
    for (QWidget* child : window.findChildren<QWidget*>())
        child->update();
}

std::optional<Appearance> of(const QWidget& widget)
{
    const QString value = widget.window()->property(property).toString();
    if (value == QLatin1String("light"))
        return Appearance::light;
    if (value == QLatin1String("dark"))
        return Appearance::dark;
    return std::nullopt;
}

} // namespace vocapel::WindowAppearance
