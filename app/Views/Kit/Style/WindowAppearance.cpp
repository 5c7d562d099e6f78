#include "Views/Kit/Style/WindowAppearance.h"

#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoControlStyle.h"
#include "Views/Kit/Style/MumoPalette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vocapel::WindowAppearance {

namespace {

constexpr const char* appearanceProperty = "vocapelAppearance";
// Set on every window that has an appearance of ours, given or followed.
constexpr const char* managedProperty = "vocapelAppearanceManaged";
constexpr const char* watcherName = "vocapelDesktopPaletteWatcher";
constexpr const char* popupFollowerName = "vocapelPopupAppearance";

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

// A menu or the list of a drop-down is a window of its own: it inherits no palette from the
// window it opens over, and a drop-down even gives its list the toolkit's menu palette. Each
// time one opens over a window of ours it takes that window's appearance; a submenu follows
// its menu the same way.
class PopupAppearance final : public QObject {
public:
    explicit PopupAppearance(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QLatin1String(popupFollowerName));
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            follow(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void follow(QWidget& popup)
    {
        if (!popup.isWindow() || popup.windowType() != Qt::Popup || !popup.parentWidget())
            return;
        // One given an appearance of its own keeps it.
        if (popup.findChild<QObject*>(QLatin1String(watcherName), Qt::FindDirectChildrenOnly))
            return;
        const QWidget* owner = popup.parentWidget()->window();
        if (!owner->property(managedProperty).toBool())
            return;
        popup.setProperty(appearanceProperty, owner->property(appearanceProperty));
        popup.setProperty(managedProperty, true);
        applyPalette(popup);
        // A drop-down's list draws its entries in its own palette laid over the toolkit's menu
        // palette, so an inherited one is not enough.
        for (QAbstractItemView* list : popup.findChildren<QAbstractItemView*>())
            applyPalette(*list);
    }
};

// Once for the program: the controls' outlines and the popups, for every window of ours.
void prepareApplication()
{
    QObject* application = QCoreApplication::instance();
    if (application->findChild<QObject*>(
            QLatin1String(popupFollowerName), Qt::FindDirectChildrenOnly))
        return;
    new PopupAppearance(application);
    if (!qobject_cast<MumoControlStyle*>(QApplication::style()))
        QApplication::setStyle(new MumoControlStyle);
}

} // namespace

void apply(QWidget& window, AppearanceMode mode)
{
    prepareApplication();
    QVariant value;
    if (mode == AppearanceMode::light)
        value = QStringLiteral("light");
    else if (mode == AppearanceMode::dark)
        value = QStringLiteral("dark");
    if (!window.findChild<QObject*>(QLatin1String(watcherName), Qt::FindDirectChildrenOnly))
        new DesktopPaletteWatcher(window);
    const bool changed = window.property(appearanceProperty) != value;
    window.setProperty(appearanceProperty, value);
    window.setProperty(managedProperty, true);
    applyPalette(window);
    if (!changed)
        return;
    window.update();
    for (QWidget* child : window.findChildren<QWidget*>())
        child->update();
}

std::optional<Appearance> of(const QWidget& widget)
{
    const QString value = widget.window()->property(appearanceProperty).toString();
    if (value == QLatin1String("light"))
        return Appearance::light;
    if (value == QLatin1String("dark"))
        return Appearance::dark;
    return std::nullopt;
}

AppearanceMode modeLike(const QWidget& widget)
{
    const std::optional<Appearance> shown = of(widget);
    if (!shown)
        return defaultMode();
    return *shown == Appearance::dark ? AppearanceMode::dark : AppearanceMode::light;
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
