// test-labels: x11
#include "Shell/Screenshot/ScreencaptureProcessRunner.h"
#include "Shell/Screenshot/ScreenshotGeometry.h"
#include "Shell/Screenshot/ScreenshotService.h"
#include "Shell/Screenshot/ScreenshotServiceError.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "Shell/Screenshot/SystemScreenshotPasteboard.h"
#include "platform/ScreenGeometry.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Every pixel a colour of its own, so a shifted or scaled grab cannot match.
QImage pattern()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * 7 + y * 11) % 256));
    }
    return image;
}

// The capture region of a rectangle in the window system's coordinates, as the overlay
// computes it from a selection.
QRect regionOf(const QRect& global)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QScreen* screen = QGuiApplication::screenAt(global.center());
    const double height = primary->geometry().height();
    return ScreenshotGeometry::captureRect(ScreenGeometry::flipped(QRectF(global), height),
        ScreenGeometry::flipped(QRectF(screen->geometry()), height),
        ScreenGeometry::flipped(QRectF(primary->geometry()), height));
}

class ScreenshotCaptureTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        test::TempDataDir::SetUp();
        window.setPixmap(QPixmap::fromImage(pattern()));
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
        window.setFixedSize(64, 48);
        window.move(120, 140);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QLabel window;
    ScreenshotService service{path("tmp"), path("Desktop"),
        std::make_shared<ScreencaptureProcessRunner>(),
        std::make_shared<SystemScreenshotPasteboard>(),
        std::make_shared<SystemScreenshotFileManager>()};
};

TEST_F(ScreenshotCaptureTest, TheCaptureIsTheSelectedCropPixelForPixel)
{
    const QRect crop(8, 6, 40, 30);
    const QImage expected = pattern().copy(crop);
    const QRect region = regionOf(QRect(window.mapToGlobal(crop.topLeft()), crop.size()));

    // The window server may show the window a little after it is exposed.
    QImage captured;
    const bool matched = QTest::qWaitFor([&] {
        captured = service
                       .capture(region, {false, false, ScreenshotFormat::png, false, {}},
                           QDateTime::currentDateTime())
                       .popupImage.image.convertToFormat(QImage::Format_RGB32);
        return captured == expected;
    });
    EXPECT_TRUE(matched) << "captured " << captured.width() << "x" << captured.height();
    EXPECT_DOUBLE_EQ(captured.devicePixelRatio(), window.devicePixelRatio());
    EXPECT_TRUE(QDir(path("tmp")).isEmpty());
}

TEST_F(ScreenshotCaptureTest, AnotherProgramReadsPngAndTiffFromTheClipboard)
{
    const QRect region = regionOf(QRect(window.mapToGlobal(QPoint(0, 0)), QSize(33, 21)));
    service.capture(
        region, {true, false, ScreenshotFormat::png, false, {}}, QDateTime::currentDateTime());

    QProcess reader;
    reader.start(QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/clipboardimages"), {});
    ASSERT_TRUE(reader.waitForStarted());
    // The clipboard is served from this process's event loop while the reader asks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n');

    EXPECT_TRUE(lines.contains("format\timage/png")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("format\timage/tiff")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("image\timage/png\t33x21")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("image\timage/tiff\t33x21")) << lines.join(" | ").toStdString();
}

TEST_F(ScreenshotCaptureTest, ARegionNoScreenShowsIsACaptureFailure)
{
    const QRect outside(-50000, -50000, 10, 10);
    EXPECT_THROW(service.capture(outside, {true, false, ScreenshotFormat::png, true, {}},
                     QDateTime::currentDateTime()),
        ScreenshotServiceError);
    EXPECT_TRUE(QDir(path("tmp")).isEmpty());
}

} // namespace
