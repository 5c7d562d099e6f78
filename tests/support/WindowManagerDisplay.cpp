#include "support/WindowManagerDisplay.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRect>
#include <QTest>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocapel::test {

namespace {

// Whether a window manager has set _NET_SUPPORTING_WM_CHECK on the root window.
bool managerAnnounced(X11Connection& connection)
{
    auto* x = static_cast<Display*>(connection.handle());
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False),
        0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return count == 1;
}

// The first desktop's work area as the window manager announces it (_NET_WORKAREA); none
// before it does.
std::optional<QRect> workArea(Display* x)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_WORKAREA", False), 0, 4, False,
        XA_CARDINAL, &type, &format, &count, &after, &data);
    std::optional<QRect> area;
    if (data && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        area = QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
    }
    if (data)
        XFree(data);
    return area;
}

} // namespace

WindowManagerDisplay::WindowManagerDisplay(QSize screen)
    : m_screen(screen)
{
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd lets the server pick a free display number and tell it.
    m_server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    if (!m_server.waitForStarted(5000)
        || !QTest::qWaitFor([this] { return m_server.canReadLine(); }, 10000))
        return;
    m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    m_manager.setProcessEnvironment(environment);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"), {});
    auto connection = X11Connection::open(m_name);
    m_ready = connection && m_manager.waitForStarted(5000)
        && QTest::qWaitFor([&] { return managerAnnounced(*connection); }, 10000);
}

bool WindowManagerDisplay::addBottomPanel(int height)
{
    if (!m_ready || m_panelConnection)
        return false;
    Display* x = XOpenDisplay(m_name.toLocal8Bit().constData());
    if (!x)
        return false;
    m_panelConnection = x;
    const int top = m_screen.height() - height;
    const Window root = DefaultRootWindow(x);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    const Window panel = XCreateWindow(x, root, 0, top, unsigned(m_screen.width()),
        unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const Atom dock = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(x, panel, XInternAtom(x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the first and last pixel of each edge's strip.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, m_screen.width() - 1};
    XChangeProperty(x, panel, XInternAtom(x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(x, panel, XInternAtom(x, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    const QRect expected(0, 0, m_screen.width(), top);
    // A map request that reaches the manager while it is still starting up is lost: it is
    // made again for as long as the panel stays unmapped.
    return QTest::qWaitFor(
        [&] {
            XWindowAttributes shown{};
            if (XGetWindowAttributes(x, panel, &shown) && shown.map_state == IsUnmapped) {
                XMapWindow(x, panel);
                XFlush(x);
            }
            return workArea(x) == expected;
        },
        10000);
}

WindowManagerDisplay::~WindowManagerDisplay()
{
    // While the server still runs: the panel goes with its connection.
    if (m_panelConnection)
        XCloseDisplay(static_cast<Display*>(m_panelConnection));
    for (QProcess* process : {&m_manager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

bool WindowManagerDisplay::ChildRun::passed() const
{
    return ended && exitStatus == QProcess::NormalExit && exitCode == 0
        && output.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

WindowManagerDisplay::ChildRun WindowManagerDisplay::runChild(
    const char* childVariable, const QString& test) const
{
    ChildRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    if (!child.waitForStarted(10000))
        return run;
    run.ended = QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000);
    if (!run.ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    run.exitStatus = child.exitStatus();
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

} // namespace vocapel::test
