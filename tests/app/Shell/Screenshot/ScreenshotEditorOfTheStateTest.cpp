#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Shell/Shell.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Screenshot/ScreenshotEditorSymbolButton.h"
#include "Views/Screenshot/ScreenshotEditorToolbar.h"
#include "Views/Screenshot/ScreenshotEditorView.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QImage capture()
{
    QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(ScreenshotEditorOfTheState, WithoutAnEditorTheStateBuildsTheToolsOwnWindow)
{
    AppStateRig rig;
    rig.screenshotEditor = nullptr;
    AppState& state = rig.makeQuiet(AppStateRig::configWith(
        [](AppConfig& config) { config.appearance = QStringLiteral("dark"); }));
    auto* editor = dynamic_cast<ScreenshotEditorWindowController*>(state.screenshot().editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->zoomState.data(), &state);

    state.screenshot().openScreenshotEditor(capture());
    QWidget* window = editor->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowAppearance::of(*window), WindowAppearance::Appearance::dark);
    EXPECT_EQ(editor->model()->baseImage().size(), QSize(320, 200));

    // The window follows a later change of the setting.
    state.shell().updateAppearance(QStringLiteral("light"));
    EXPECT_EQ(WindowAppearance::of(*window), WindowAppearance::Appearance::light);

    // Its toolbar follows the text zoom.
    state.shell().applyZoom(1.5, false);
    auto* view = window->findChild<ScreenshotEditorView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(
        view->toolbar().toolButton(ScreenshotEditorTool::pen).symbolPoints(), 13 * 1.5);

    // Nothing to lose: it closes without a question (the state's own exporter is never used).
    EXPECT_TRUE(window->close());
    EXPECT_EQ(editor->window(), nullptr);
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
}

TEST(ScreenshotEditorOfTheState, AnEditorGivenToTheStateIsKept)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    EXPECT_EQ(state.screenshot().editor(), rig.screenshotEditor.get());
}

} // namespace
