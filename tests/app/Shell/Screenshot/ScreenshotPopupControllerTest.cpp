#include "Shell/Screenshot/ScreenshotPopupController.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "Views/Screenshot/ScreenshotPopupView.h"
#include "fakes/FakeGlobalMouseMonitor.h"
#include "fakes/FakeScreenshotFlow.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class ScreenshotPopup : public ::testing::Test {
protected:
    // A picture whose temporary file the pop-up must delete.
    ScreenshotPopupImage temporary(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PNG");
        ScreenshotPopupImage image;
        image.image = QImage(4, 4, QImage::Format_RGB32);
        image.fileUrl = QUrl::fromLocalFile(path);
        image.cleanupUrl = QUrl::fromLocalFile(path);
        return image;
    }

    // The user's Desktop file: never deleted.
    ScreenshotPopupImage desktopFile(const QString& name)
    {
        ScreenshotPopupImage image = temporary(name);
        image.cleanupUrl.reset();
        return image;
    }

    bool exists(const QString& name) const { return QFile::exists(dir.filePath(name)); }

    // The middle of the primary screen, y up.
    static QPointF middle()
    {
        return ScreenGeometry::flipped(
            QRectF(QGuiApplication::primaryScreen()->geometry()), ScreenGeometry::primaryHeight())
            .center();
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeScreenshotPopupScheduler> scheduler
        = std::make_shared<FakeScreenshotPopupScheduler>();
    FakeGlobalMouseMonitor mouse;
    ScreenshotPopupController popup{
        scheduler, std::make_shared<SystemScreenshotFileManager>(), mouse};
};

TEST_F(ScreenshotPopup, FiveSecondsCloseItAndDeleteTheTemporaryPng)
{
    popup.showPopup(middle(), temporary("a.png"));
    QPointer<QWidget> panel = popup.panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(96, 40));
    ASSERT_EQ(scheduler->scheduled.size(), 1);
    EXPECT_EQ(scheduler->scheduled[0].seconds, 5);
    EXPECT_EQ(mouse.handlers.size(), 1);
    test::saveWidgetSnapshot(*panel, "screenshot-popup");

    ASSERT_TRUE(scheduler->fireLast());

    EXPECT_FALSE(popup.panel());
    EXPECT_FALSE(popup.heldImage());
    EXPECT_FALSE(exists("a.png"));
    EXPECT_TRUE(mouse.handlers.isEmpty()) << "the click monitor removed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel; })) << "the panel deleted";
}

TEST_F(ScreenshotPopup, ADesktopPngIsNeverDeleted)
{
    popup.showPopup(middle(), desktopFile("Desktop.png"));
    popup.dismissPopup();
    EXPECT_TRUE(exists("Desktop.png"));
    popup.dismissPopup(); // nothing shown: nothing happens
}

TEST_F(ScreenshotPopup, ASecondShowClosesTheFirst)
{
    popup.showPopup(middle(), temporary("first.png"));
    QPointer<QWidget> first = popup.panel();
    popup.showPopup(middle(), temporary("second.png"));

    EXPECT_FALSE(exists("first.png"));
    EXPECT_TRUE(exists("second.png"));
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_NE(popup.panel(), first.data());
    EXPECT_EQ(mouse.handlers.size(), 1);
    ASSERT_EQ(scheduler->scheduled.size(), 2);
    EXPECT_EQ(popup.heldImage()->fileUrl, QUrl::fromLocalFile(dir.filePath("second.png")));
    // The first pop-up's timer is dead: firing it closes nothing.
    std::shared_ptr<bool> firstAlive = scheduler->scheduled[0].alive.lock();
    EXPECT_TRUE(!firstAlive || !*firstAlive);
}

TEST_F(ScreenshotPopup, AClickElsewhereClosesItAndAClickOnItDoesNot)
{
    popup.showPopup(middle(), temporary("a.png"));
    ASSERT_TRUE(popup.panel());
    const QPoint onIt = popup.panel()->frameGeometry().center();
    QCursor::setPos(QGuiApplication::primaryScreen(), onIt);
    if (QCursor::pos() == onIt) {
        mouse.press();
        EXPECT_TRUE(popup.panel()) << "a press on the pop-up is its buttons'";
    }

    QCursor::setPos(QGuiApplication::primaryScreen(), QPoint(2, 2));
    ASSERT_EQ(QCursor::pos(), QPoint(2, 2));
    mouse.press();
    EXPECT_FALSE(popup.panel());
    EXPECT_FALSE(exists("a.png"));
}

TEST_F(ScreenshotPopup, ThePencilHandsThePictureOverThenCloses)
{
    QList<QUrl> edited;
    popup.onEdit = [&](const ScreenshotPopupImage& image) {
        edited.append(*image.fileUrl);
        EXPECT_TRUE(QFile::exists(image.fileUrl->toLocalFile())) << "still there while edited";
    };
    popup.edit();
    EXPECT_TRUE(edited.isEmpty()) << "nothing held: nothing to edit";

    for (const QString name : {"one.png", "two.png"}) {
        popup.showPopup(middle(), temporary(name));
        auto* view = popup.panel()->findChild<ScreenshotPopupView*>();
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(&view->editButton(), Qt::LeftButton);
        EXPECT_FALSE(popup.panel());
        EXPECT_FALSE(exists(name));
    }
    EXPECT_EQ(edited,
        (QList<QUrl>{QUrl::fromLocalFile(dir.filePath("one.png")),
            QUrl::fromLocalFile(dir.filePath("two.png"))}));
}

TEST_F(ScreenshotPopup, TheCrossCloses)
{
    popup.showPopup(middle(), temporary("a.png"));
    auto* view = popup.panel()->findChild<ScreenshotPopupView*>();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(&view->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.panel());
    EXPECT_FALSE(exists("a.png"));
}

TEST_F(ScreenshotPopup, ItStaysInsideTheVisibleFrame)
{
    const QRectF visible = ScreenGeometry::visibleFrame(*QGuiApplication::primaryScreen());
    struct Case {
        const char* name;
        QPointF at;
    };
    const Case cases[] = {
        {"near the bottom-right corner", visible.topRight() + QPointF(-3, 3)},
        {"off every screen", QPointF(-5000, -5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.showPopup(c.at, desktopFile("a.png"));
        const QRectF frame = WindowFrame::frame(*popup.panel());
        EXPECT_TRUE(visible.contains(frame)) << frame.x() << "," << frame.y();
    }
}

} // namespace
