#include "platform/x11/X11Connection.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace vocapel {

namespace {

Display* displayOf(const X11Connection& connection)
{
    return static_cast<Display*>(connection.handle());
}

// Empty when Qt does not run on X11.
QByteArray qtDisplayName()
{
    if (auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (Display* qtDisplay = x11->display())
            return QByteArray(DisplayString(qtDisplay));
    }
    return {};
}

} // namespace

// Xlib has one error handler per process; the innermost trap of the failing connection
// takes the error.
struct X11ErrorDispatch {
    static inline X11Connection::ErrorTrap* innermost = nullptr;
    static inline XErrorHandler previous = nullptr;

    static int handle(Display* display, XErrorEvent* event)
    {
        for (auto* trap = innermost; trap; trap = trap->m_outer) {
            if (displayOf(trap->m_connection) == display) {
                if (trap->m_firstErrorCode == 0)
                    trap->m_firstErrorCode = event->error_code;
                return 0;
            }
        }
        return previous ? previous(display, event) : 0;
    }
};

std::unique_ptr<X11Connection> X11Connection::open(const QString& displayName)
{
    QByteArray name = displayName.isEmpty() ? qtDisplayName() : displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(void* display)
    : m_display(display)
{
}

X11Connection::~X11Connection()
{
    XCloseDisplay(displayOf(*this));
}

bool X11Connection::hasExtension(const char* name) const
{
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    return XQueryExtension(displayOf(*this), name, &opcode, &firstEvent, &firstError);
}

void X11Connection::flush()
{
    XFlush(displayOf(*this));
}

X11Connection::ErrorTrap::ErrorTrap(X11Connection& connection)
    : m_connection(connection)
    , m_outer(X11ErrorDispatch::innermost)
{
    // Errors of requests made before the trap belong to whoever made them.
    XSync(displayOf(connection), False);
    if (!m_outer)
        X11ErrorDispatch::previous = XSetErrorHandler(&X11ErrorDispatch::handle);
    X11ErrorDispatch::innermost = this;
}

X11Connection::ErrorTrap::~ErrorTrap()
{
    XSync(displayOf(m_connection), False);
    X11ErrorDispatch::innermost = m_outer;
    if (!m_outer) {
        XSetErrorHandler(X11ErrorDispatch::previous);
        X11ErrorDispatch::previous = nullptr;
    }
    m_connection.eventsMayBeQueued();
}

bool X11Connection::ErrorTrap::sync()
{
    XSync(displayOf(m_connection), False);
    return m_firstErrorCode == 0;
}

} // namespace vocapel
