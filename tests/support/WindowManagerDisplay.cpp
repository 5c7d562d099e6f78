#include "support/WindowManagerDisplay.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTest>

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

} // namespace

WindowManagerDisplay::WindowManagerDisplay(QSize screen)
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

WindowManagerDisplay::~WindowManagerDisplay()
{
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
