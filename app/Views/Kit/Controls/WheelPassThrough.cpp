#include "Views/Kit/Controls/WheelPassThrough.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace vocapel::WheelPassThrough {
namespace {

constexpr const char* pageProperty = "vocapelWheelPassingPage";

// The controls whose value a wheel turn steps.
bool takesWheelSteps(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QAbstractSlider*>(&widget);
}

bool isOnPage(const QWidget& control)
{
    for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
        if (up->property(pageProperty).toBool())
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

// One filter on the application sees every control of every page, including those a page
// builds after it was installed, so no control needs a call of its own.
class Filter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Wheel && type != QEvent::Show)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || !passesOn(*control))
            return false;
        if (type == QEvent::Show) {
            // Before any wheel can reach it: a turn alone must not focus it (the
            // application focuses a wheel-focus widget before any filter sees the turn).
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (control->hasFocus())
            return false;
        // Unaccepted, the wheel goes on to the parents and so to the scrolling page.
        event->ignore();
        return true;
    }
};

void installFilterOnce()
{
    static QPointer<Filter> shared;
    if (shared)
        return;
    shared = new Filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(shared);
}

} // namespace

void install(QAbstractScrollArea& page)
{
    page.setProperty(pageProperty, true);
    installFilterOnce();
}

bool passesOn(const QWidget& control)
{
    return takesWheelSteps(control) && isOnPage(control);
}

} // namespace vocapel::WheelPassThrough
