#include "Views/Kit/Style/WindowAppearance.h"

#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoPalette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vocapel::WindowAppearance {

namespace {

constexpr const char* property = "vocapelAppearance";
constexpr const char* watcherName = "vocapelDesktopPaletteWatcher";

// Main thread only, like every window.
AppearanceMode defaultAppearanceMode = AppearanceMode::system;

// The toolkit's controls inside the window take its palette; the components that draw
// themselves read the same tokens when they paint.
void applyPalette(QWidget& window)
{
    const QPalette palette = MumoPalette::controls(isDarkAppearance(window));
    if (window.palette() != palette || window.palette().resolveMask() != palette.resolveMask())
        window.setPalette(palette);
}

// A window that follows the desktop changes appearance when the desktop's palette does.
// The application object hears of that change always; widgets only once the event loop
// runs.
class DesktopPaletteWatcher final : public QObject {
public:
    explicit DesktopPaletteWatcher(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QLatin1String(watcherName));
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange
            && watched == QCoreApplication::instance())
            applyPalette(m_window);
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void apply(QWidget& window, AppearanceMode mode)
{
    QVariant value;
    if (mode == AppearanceMode::light)
        value = QStringLiteral("light");
    else if (mode == AppearanceMode::dark)
        value = QStringLiteral("dark");
    if (!window.findChild<QObject*>(QLatin1String(watcherName), Qt::FindDirectChildrenOnly))
        new DesktopPaletteWatcher(window);
    const bool changed = window.property(property) != value;
    window.setProperty(property, value);
    applyPalette(window);
    if (!changed)
        return;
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

void setDefaultMode(AppearanceMode mode)
{
    defaultAppearanceMode = mode;
}

AppearanceMode defaultMode()
{
    return defaultAppearanceMode;
}

} // namespace vocapel::WindowAppearance
