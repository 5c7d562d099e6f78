#include "platform/DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>
#include <X11/Xlib.h>

namespace vocapel::DisplayCheck {

bool isAvailable()
{
    // Another platform plug-in chosen on purpose (offscreen, wayland) needs no X server.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace vocapel::DisplayCheck
