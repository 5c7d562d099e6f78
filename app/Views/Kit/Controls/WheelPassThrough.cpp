#include "Views/Kit/Controls/WheelPassThrough.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vocapel::WheelPassThrough {
namespace {

class Filter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus())
            return false;
        // Unaccepted, the wheel goes on to the parents and so to the scrolling page.
        event->ignore();
        return true;
    }
};

Filter& filter()
{
    static Filter* shared = new Filter(QCoreApplication::instance());
    return *shared;
}

} // namespace

void install(QWidget& control)
{
    // A wheel turn alone never focuses it.
    if (control.focusPolicy() == Qt::WheelFocus)
        control.setFocusPolicy(Qt::StrongFocus);
    control.installEventFilter(&filter());
}

} // namespace vocapel::WheelPassThrough
