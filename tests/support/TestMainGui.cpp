#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

// Test entry for application tests. Without the x11 label they run on the offscreen
// platform, so no display is needed; x11 tests use the X server of the test run.
int main(int argc, char** argv)
{
#ifndef VOCAPEL_TEST_NEEDS_DISPLAY
    // A test may run its executable again on offscreen screens of its own
    // ("offscreen:configfile=…"): any offscreen value is kept.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
