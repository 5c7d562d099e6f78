#include "Views/Screenshot/ScreenshotEditorView.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Screenshot/ScreenshotAnnotationTextField.h"
#include "Views/Screenshot/ScreenshotEditorCanvas.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"
#include "fakes/ScriptedAlerts.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Something that looks like a window: a title strip, text lines and a button.
QImage sampleCapture()
{
    QImage image(760, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(246, 246, 246));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 760, 36), QColor(220, 224, 230));
    for (int line = 0; line < 6; ++line)
        painter.fillRect(QRect(40, 70 + line * 26, 420 - line * 40, 10), QColor(150, 150, 160));
    painter.fillRect(QRect(560, 190, 140, 40), QColor(60, 120, 220));
    return image;
}

class EditorViewSnapshots : public ::testing::TestWithParam<AppearanceMode> {
protected:
    EditorViewSnapshots()
    {
        controller.configureAppearance
            = [](QWidget& window) { WindowAppearance::apply(window, GetParam()); };
        controller.open(sampleCapture(), ScreenshotFormat::png, QStringLiteral("shot"), {}, {});
        // The test screen is narrower than a desktop's: as wide as the toolbar needs.
        QWidget& window = *controller.window();
        window.setMinimumSize(0, 0);
        window.resize(std::max(window.width(), view().minimumSizeHint().width()), 440);
    }

    ~EditorViewSnapshots() override
    {
        if (controller.window())
            controller.window()->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString suffix() const
    {
        return GetParam() == AppearanceMode::dark ? QStringLiteral("-dark")
                                                  : QStringLiteral("-light");
    }

    ScreenshotEditorModel& model() { return *controller.model(); }
    ScreenshotEditorView& view()
    {
        return *controller.window()->findChild<ScreenshotEditorView*>();
    }

    TestClock clock;
    ScreenshotEditorWindowController controller{std::make_shared<FakeScreenshotEditorExporter>(),
        std::make_shared<FakeClock>(clock), std::make_shared<ScriptedAlerts>()};
};

TEST_P(EditorViewSnapshots, EmptyEditor)
{
    QWidget& window = *controller.window();
    EXPECT_EQ(view().statusText(), QStringLiteral("760 × 260 px ／ 100%"));
    const QImage shown = renderWidget(window);
    // Toolbar and status bar on the background colour of the window's appearance.
    EXPECT_TRUE(colorNear(
        pixelAt(shown, QPointF(window.width() - 4, 4)), Color::mumoBackground.color(view())));
    saveWidgetSnapshot(window, QStringLiteral("screenshot-editor-empty") + suffix());
}

TEST_P(EditorViewSnapshots, MarksSelectionAndAnOpenTextField)
{
    ScreenshotEditorModel& m = model();
    auto drag = [&m](ScreenshotEditorTool tool, QPointF from, QPointF to) {
        m.selectTool(tool);
        m.pointerDown(from, 1);
        m.pointerDragged((from + to) / 2);
        m.pointerDragged(to);
        m.pointerUp(to);
    };
    drag(ScreenshotEditorTool::mosaic, QPointF(40, 66), QPointF(300, 110));
    m.selectColor(AnnotationColor::red);
    drag(ScreenshotEditorTool::arrow, QPointF(520, 120), QPointF(590, 185));
    m.selectColor(AnnotationColor::yellow);
    drag(ScreenshotEditorTool::fill, QPointF(40, 170), QPointF(200, 184));
    m.selectColor(AnnotationColor::rose);
    drag(ScreenshotEditorTool::rectangle, QPointF(550, 180), QPointF(710, 240));
    ASSERT_TRUE(m.selectedAnnotation().has_value());
    saveWidgetSnapshot(*controller.window(), QStringLiteral("screenshot-editor-marks") + suffix());

    m.selectTool(ScreenshotEditorTool::text);
    m.pointerDown(QPointF(480, 46), 1);
    ScreenshotAnnotationTextField* field = view().canvas().textField();
    ASSERT_NE(field, nullptr);
    field->insert(QStringLiteral("ここを押す"));
    EXPECT_EQ(m.pendingTextValue(), QStringLiteral("ここを押す"));
    EXPECT_EQ(m.document().items.size(), 4);

    saveWidgetSnapshot(*controller.window(), QStringLiteral("screenshot-editor-text") + suffix());
}

INSTANTIATE_TEST_SUITE_P(Appearances, EditorViewSnapshots,
    ::testing::Values(AppearanceMode::light, AppearanceMode::dark),
    [](const auto& info) { return info.param == AppearanceMode::dark ? "dark" : "light"; });

} // namespace
