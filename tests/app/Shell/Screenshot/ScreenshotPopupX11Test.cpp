// test-labels: x11
#include "Shell/Screenshot/ScreenshotPopupController.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "Shell/Screenshot/SystemScreenshotPasteboard.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Screenshot/ScreenshotPopupView.h"
#include "platform/CompositorCheck.h"
#include "platform/ScreenGeometry.h"
#include "platform/x11/X11GlobalMouseMonitor.h"

#include "fakes/FakeScreenshotFlow.h"
#include "support/WidgetPixels.h"

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

// The pop-up on the test display as the desktop shows it: no compositing manager blends
// its clear corners, and other programs' clicks and requests reach the real monitor.

using namespace vocapel;
using namespace vocapel::test;

namespace {

// A client message of its own sent to one of this process's windows through the server:
// once it has arrived, every event the server sent before it has been handled here too.
class ServerMark final : public QAbstractNativeEventFilter {
public:
    ServerMark() { qApp->installNativeEventFilter(this); }
    ~ServerMark() override { qApp->removeNativeEventFilter(this); }
    ServerMark(const ServerMark&) = delete;
    ServerMark& operator=(const ServerMark&) = delete;

    bool passThrough(unsigned long window)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        m_type = XInternAtom(display, "VOCAPEL_TEST_MARK", False);
        m_seen = false;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_type;
        event.xclient.format = 32;
        XSendEvent(display, window, False, NoEventMask, &event);
        XCloseDisplay(display);
        return QTest::qWaitFor([this] { return m_seen; }, 10000);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        if (reinterpret_cast<const xcb_client_message_event_t*>(event)->type != m_type)
            return false;
        m_seen = true;
        return true;
    }

private:
    unsigned long m_type = 0;
    bool m_seen = false;
};

class ScreenshotPopupOnDisplay : public ::testing::Test {
protected:
    ~ScreenshotPopupOnDisplay() override { popup.dismissPopup(); }

    // The middle of the primary screen, y up.
    static QPointF middle()
    {
        return ScreenGeometry::flipped(
            QRectF(QGuiApplication::primaryScreen()->geometry()), ScreenGeometry::primaryHeight())
            .center();
    }

    static ScreenshotPopupImage picture()
    {
        ScreenshotPopupImage image;
        image.image = QImage(4, 4, QImage::Format_RGB32);
        return image;
    }

    // What the screen shows in `area` (y down).
    static QImage screenPixels(const QRect& area)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage();
    }

    std::shared_ptr<FakeScreenshotPopupScheduler> scheduler
        = std::make_shared<FakeScreenshotPopupScheduler>();
    X11GlobalMouseMonitor mouse;
    ScreenshotPopupController popup{
        scheduler, std::make_shared<SystemScreenshotFileManager>(), mouse};
};

TEST_F(ScreenshotPopupOnDisplay, WithoutACompositorItsCornersShowWhatLiesBeneath)
{
    ASSERT_FALSE(CompositorCheck::isRunning()) << "the test display blends nothing";
    // A window of another colour under the whole middle of the screen.
    const QColor beneath(40, 170, 90);
    Backdrop backdrop(beneath);
    backdrop.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    QRect under(QPoint(), QSize(400, 300));
    under.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    backdrop.setGeometry(under);
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));

    popup.showPopup(middle(), picture());
    QWidget* panel = popup.panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect frame = panel->geometry();
    ASSERT_TRUE(under.contains(frame));

    // Drawn once the body's colour shows between the two buttons.
    const QColor body = FloatingBarPalette::background.cgColor();
    QImage shown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shown = screenPixels(frame);
            return colorNear(shown.pixelColor(frame.width() / 2, frame.height() / 2), body);
        },
        10000));
    const int right = frame.width() - 1;
    const int bottom = frame.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
             QPoint(right, bottom), QPoint(2, 2), QPoint(right - 2, bottom - 2)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y()).toStdString());
        EXPECT_TRUE(colorNear(shown.pixelColor(corner), beneath));
    }
    // The rounded body itself is whole: its edges' middles and the buttons' row.
    for (const QPoint inside : {QPoint(right / 2, 0), QPoint(right / 2, bottom),
             QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(7, bottom / 2)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y()).toStdString());
        EXPECT_TRUE(colorNear(shown.pixelColor(inside), body));
    }
}

TEST_F(ScreenshotPopupOnDisplay, AnotherProgramReadingTheCaptureLeavesItOpenUntilItsTimeOut)
{
    // The capture on the clipboard as the capture service leaves it, a full screen's worth.
    QImage image(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    SystemScreenshotPasteboard().write(png, image);

    popup.showPopup(middle(), picture());
    QPointer<QWidget> panel = popup.panel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));

    // Another program reads the picture while the pop-up shows.
    QProcess reader;
    reader.start(QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/clipboardimages"), {});
    ASSERT_TRUE(reader.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000));
    const QString read = QString::fromUtf8(reader.readAllStandardOutput());
    ASSERT_TRUE(read.contains(
        QStringLiteral("image\timage/png\t%1x%2").arg(image.width()).arg(image.height())))
        << read.toStdString();
    // Whatever the read made the server tell this process has been handled.
    ServerMark mark;
    ASSERT_TRUE(mark.passThrough(panel->winId()));
    QCoreApplication::processEvents();

    EXPECT_TRUE(panel && panel->isVisible()) << "closed by the read";
    ASSERT_EQ(scheduler->scheduled.size(), 1) << "its time-out was never started again";
    EXPECT_EQ(scheduler->scheduled[0].seconds, 5);
    ASSERT_TRUE(scheduler->fireLast()) << "its time-out is still due";
    EXPECT_FALSE(popup.panel());
}

} // namespace
