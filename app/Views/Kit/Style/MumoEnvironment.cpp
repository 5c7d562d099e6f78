#include "Views/Kit/Style/MumoEnvironment.h"

#include "Views/Kit/Style/MumoColors.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace vocapel::MumoEnvironment {

namespace {

constexpr const char* themeActiveKey = "mumoThemeActive";
constexpr const char* foregroundKey = "mumoForeground";
constexpr const char* fontScaleKey = "mumoFontScale";

QVariant nearest(const QWidget& widget, const char* key)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(key);
        if (value.isValid())
            return value;
    }
    return {};
}

void repaintAll(QWidget& widget)
{
    widget.update();
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->update();
}

} // namespace

void setThemeActive(QWidget& widget, bool active)
{
    widget.setProperty(themeActiveKey, active);
    repaintAll(widget);
}

bool themeActive(const QWidget& widget)
{
    return nearest(widget, themeActiveKey).toBool();
}

void setForeground(QWidget& widget, const MumoColorToken& token)
{
    widget.setProperty(foregroundKey, QVariant::fromValue(reinterpret_cast<quintptr>(&token)));
    repaintAll(widget);
}

const MumoColorToken& foreground(const QWidget& widget)
{
    const QVariant value = nearest(widget, foregroundKey);
    if (!value.isValid())
        return Color::mumoText;
    return *reinterpret_cast<const MumoColorToken*>(value.value<quintptr>());
}

void setFontScale(QWidget& widget, double scale)
{
    widget.setProperty(fontScaleKey, scale);
}

double fontScale(const QWidget& widget)
{
    const QVariant value = nearest(widget, fontScaleKey);
    return value.isValid() ? value.toDouble() : 1.0;
}

int zoomed(const QWidget& widget, int points)
{
    return int(std::ceil(points * fontScale(widget)));
}

} // namespace vocapel::MumoEnvironment
