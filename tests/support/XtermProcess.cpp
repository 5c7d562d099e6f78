#include "support/XtermProcess.h"

#include <QProcessEnvironment>
#include <QTest>
#include <QUuid>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vocapel::test {

namespace {

// A top-level window named `title` that is mapped; 0 when there is none yet.
Window viewableWindowNamed(Display* display, const QString& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            XWindowAttributes attributes;
            if (QString::fromUtf8(name) == title
                && XGetWindowAttributes(display, children[i], &attributes)
                && attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

struct DisplayHandle {
    Display* display = XOpenDisplay(nullptr);
    ~DisplayHandle()
    {
        if (display)
            XCloseDisplay(display);
    }
};

} // namespace

XtermProcess::~XtermProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool XtermProcess::start(const QString& command)
{
    m_title = QStringLiteral("xterm-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("xterm"),
        {QStringLiteral("-u8"), QStringLiteral("-T"), m_title, QStringLiteral("-geometry"),
            QStringLiteral("60x5+0+0"), QStringLiteral("-e"), QStringLiteral("sh"),
            QStringLiteral("-c"), command});
    if (!m_process.waitForStarted(5000))
        return false;

    DisplayHandle handle;
    if (!handle.display)
        return false;
    Display* display = handle.display;
    if (!QTest::qWaitFor(
            [&] { return (m_window = viewableWindowNamed(display, m_title)) != 0; }, 30000))
        return false;
    // Without a window manager nobody else hands out the focus.
    XSetInputFocus(display, m_window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return QTest::qWaitFor(
        [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == m_window;
        },
        5000);
}

void XtermProcess::selectFirstLine()
{
    DisplayHandle handle;
    Display* display = handle.display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, m_window, &attributes);
    // From the first column of the first text row to past its end, as a drag does.
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, m_window, DefaultRootWindow(display), 3, 8, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeMotionEvent(display, -1, x + attributes.width - 10, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

} // namespace vocapel::test
