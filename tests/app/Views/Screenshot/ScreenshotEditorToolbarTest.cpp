#include "Views/Screenshot/ScreenshotEditorToolbar.h"
#include "Shell/Shell.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Screenshot/ScreenshotEditorCanvas.h"
#include "Views/Screenshot/ScreenshotEditorColorSwatch.h"
#include "Views/Screenshot/ScreenshotEditorSymbolButton.h"
#include "Views/Screenshot/ScreenshotEditorView.h"
#include "support/AppStateRig.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QFontMetricsF>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The editor's content, 100 points wider than its toolbar needs, over a 200 × 100 capture.
struct ViewRig {
    explicit ViewRig(AppState* zoomState = nullptr)
    {
        view = new ScreenshotEditorView(*rig.model, zoomState, &window);
        window.resize(view->minimumSizeHint().width() + 100, 420);
        view->resize(window.size());
        window.show();
    }

    ScreenshotEditorToolbar& toolbar() { return view->toolbar(); }

    void drawRectangle()
    {
        rig.model->selectTool(ScreenshotEditorTool::rectangle);
        rig.drag(QPointF(10, 10), {QPointF(60, 40)});
    }

    EditorModelRig rig;
    QWidget window;
    ScreenshotEditorView* view = nullptr;
};

TEST(ScreenshotEditorToolbar, ToolsInOrderWithTheirTitlesAndTheCurrentOneMarked)
{
    ViewRig r;
    const QStringList titles{QStringLiteral("選択"), QStringLiteral("ペン"), QStringLiteral("矢印"),
        QStringLiteral("線"), QStringLiteral("四角"), QStringLiteral("丸"),
        QStringLiteral("テキスト"), QStringLiteral("モザイク"), QStringLiteral("塗りつぶし")};
    const QList<ScreenshotEditorTool> tools = allCases<ScreenshotEditorTool>();
    ASSERT_EQ(tools.size(), titles.size());
    int previousX = -1;
    for (qsizetype i = 0; i < tools.size(); ++i) {
        ScreenshotEditorSymbolButton& button = r.toolbar().toolButton(tools[i]);
        EXPECT_EQ(button.toolTip(), titles[i]);
        EXPECT_EQ(button.size(), QSize(32, 32));
        EXPECT_GT(button.x(), previousX);
        previousX = button.x();
        EXPECT_EQ(button.isCurrent(), tools[i] == ScreenshotEditorTool::select);
    }

    r.toolbar().toolButton(ScreenshotEditorTool::mosaic).click();
    EXPECT_EQ(r.rig.model->tool(), ScreenshotEditorTool::mosaic);
    ScreenshotEditorSymbolButton& mosaic = r.toolbar().toolButton(ScreenshotEditorTool::mosaic);
    EXPECT_TRUE(mosaic.isCurrent());
    EXPECT_EQ(mosaic.symbolColor(), Color::mumoAccentText.color(mosaic));
    EXPECT_FALSE(r.toolbar().toolButton(ScreenshotEditorTool::select).isCurrent());
}

TEST(ScreenshotEditorToolbar, UndoAndRedoFollowTheStacksAndTurnGrayWhenEmpty)
{
    ViewRig r;
    ScreenshotEditorSymbolButton& undo = r.toolbar().undoButton();
    ScreenshotEditorSymbolButton& redo = r.toolbar().redoButton();
    EXPECT_EQ(undo.toolTip(), QStringLiteral("取り消す"));
    EXPECT_EQ(redo.toolTip(), QStringLiteral("やり直す"));
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    EXPECT_EQ(undo.symbolColor(), Color::mumoSub.color(undo));

    r.drawRectangle();
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_EQ(undo.symbolColor(), Color::mumoText.color(undo));

    undo.click();
    EXPECT_TRUE(r.rig.model->document().items.isEmpty());
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    redo.click();
    EXPECT_EQ(r.rig.model->document().items.size(), 1);
}

TEST(ScreenshotEditorToolbar, TheWidthLabelRoundsHalvesAwayFromZero)
{
    ViewRig r;
    EXPECT_EQ(r.toolbar().widthText(), QStringLiteral("4 px"));
    EXPECT_EQ(r.toolbar().widthSlider().minimum(), 1);
    EXPECT_EQ(r.toolbar().widthSlider().maximum(), 20);
    EXPECT_EQ(r.toolbar().widthSlider().accessibleName(), QStringLiteral("線幅"));
    const std::pair<double, QString> cases[] = {
        {2.5, QStringLiteral("3 px")},
        {2.49, QStringLiteral("2 px")},
        {1, QStringLiteral("1 px")},
        {20, QStringLiteral("20 px")},
    };
    for (const auto& [width, text] : cases) {
        r.rig.model->setLineWidth(width);
        EXPECT_EQ(r.toolbar().widthText(), text) << width;
    }
}

TEST(ScreenshotEditorToolbar, ADraggedSliderChangesTheSelectionOnceOnRelease)
{
    ViewRig r;
    r.drawRectangle();
    const qsizetype entries = r.rig.model->document().undoStack.size();
    QSlider& slider = r.toolbar().widthSlider();
    slider.setSliderDown(true);
    slider.setValue(8);
    slider.setValue(12);
    EXPECT_EQ(r.rig.model->document().undoStack.size(), entries);
    EXPECT_EQ(r.toolbar().widthText(), QStringLiteral("12 px"));
    slider.setSliderDown(false);
    EXPECT_EQ(r.rig.model->document().undoStack.size(), entries + 1);
    EXPECT_EQ(r.rig.model->lineWidth(), 12);
}

TEST(ScreenshotEditorToolbar, TheSelectedSwatchRingsStayVisibleOnWhite)
{
    ViewRig r;
    ScreenshotEditorColorSwatch& rose = r.toolbar().swatch(AnnotationColor::rose);
    ScreenshotEditorColorSwatch& white = r.toolbar().swatch(AnnotationColor::white);
    EXPECT_EQ(rose.size(), QSize(20, 20));
    EXPECT_EQ(rose.accessibleName(), QStringLiteral("rose"));
    EXPECT_EQ(rose.innerRingColor(), QColor(255, 255, 255));
    EXPECT_EQ(white.innerRingColor(), QColor(Qt::transparent));

    white.click();
    EXPECT_EQ(r.rig.model->color(), AnnotationColor::white);
    EXPECT_EQ(white.innerRingColor(), Color::mumoBorder.color(white));
    EXPECT_FALSE(rose.isCurrent());
}

TEST(ScreenshotEditorToolbar, EverySwatchKeepsAnEdgeThatStandsOutFromTheToolbar)
{
    for (const AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
        ViewRig r;
        WindowAppearance::apply(r.window, mode);
        for (const AnnotationColor current : allCases<AnnotationColor>()) {
            r.rig.model->selectColor(current);
            const QImage shown = renderWidget(r.toolbar());
            for (const AnnotationColor color : allCases<AnnotationColor>()) {
                SCOPED_TRACE(QStringLiteral("%1 appearance, %2 swatch, %3 current")
                                 .arg(toString(mode), toString(color), toString(current))
                                 .toStdString());
                const QRect swatch = r.toolbar().swatch(color).geometry();
                // The swatch's leftmost pixel on its middle row, and the toolbar beside it.
                const QColor edge = pixelAt(shown, QPointF(swatch.left(), swatch.center().y()));
                const QColor toolbar
                    = pixelAt(shown, QPointF(swatch.left() - 3, swatch.center().y()));
                EXPECT_EQ(toolbar, Color::mumoBackground.color(r.toolbar()));
                EXPECT_GE(contrastRatio(edge, toolbar), 3.0);
            }
        }
        const QString name
            = mode == AppearanceMode::dark ? "editor-swatches-dark" : "editor-swatches-light";
        EXPECT_FALSE(saveWidgetSnapshot(r.toolbar(), name).isEmpty());
    }
}

TEST(ScreenshotEditorToolbar, ExportsStayEnabledWithoutMarksEachOnOneLine)
{
    ViewRig r;
    const QList<MumoButton*> exports{
        &r.toolbar().copyButton(), &r.toolbar().saveButton(), &r.toolbar().copyAndSaveButton()};
    const QStringList labels{QStringLiteral("クリップボードにコピー"),
        QStringLiteral("デスクトップに保存"), QStringLiteral("コピーして保存")};
    for (qsizetype i = 0; i < exports.size(); ++i) {
        MumoButton& button = *exports[i];
        SCOPED_TRACE(labels[i].toStdString());
        EXPECT_EQ(button.text(), labels[i]);
        EXPECT_TRUE(button.isEnabled());
        const QFontMetricsF metrics(button.font());
        EXPECT_GE(button.width(), metrics.horizontalAdvance(labels[i]) + 26);
        // The size of its label on one line with the padding.
        EXPECT_EQ(button.size(), button.sizeHint());
        // Right of the tools, inside the toolbar.
        EXPECT_LE(button.geometry().right(), r.toolbar().width());
    }
    EXPECT_GT(exports[0]->x(), r.toolbar().redoButton().x());
}

TEST(ScreenshotEditorToolbar, AClickAnywhereOnTheToolbarCommitsTheText)
{
    ViewRig r;
    ScreenshotEditorModel& model = *r.rig.model;
    model.selectTool(ScreenshotEditorTool::text);
    model.pointerDown(QPointF(20, 20), 1);
    model.updatePendingText(QStringLiteral("空き"), model.textEditorID());
    // Between the history group and the exports: no control there.
    const QPoint empty(r.toolbar().redoButton().geometry().right() + 20, 24);
    ASSERT_EQ(r.toolbar().childAt(empty), nullptr);
    QTest::mouseClick(&r.toolbar(), Qt::LeftButton, {}, empty);
    ASSERT_EQ(model.document().items.size(), 1);

    model.pointerDown(QPointF(20, 60), 1);
    model.updatePendingText(QStringLiteral("二つ目"), model.textEditorID());
    QTest::mouseClick(&r.toolbar().swatch(AnnotationColor::blue), Qt::LeftButton);
    EXPECT_EQ(model.document().items.size(), 2);
    EXPECT_EQ(model.color(), AnnotationColor::blue);
}

TEST(ScreenshotEditorToolbar, TextZoomScalesSymbolsAndFontsButNotBoxesOrCanvas)
{
    AppStateRig app;
    AppState& state = app.makeQuiet();
    state.shell().applyZoom(2.0, false);
    ViewRig r(&state);
    for (const ScreenshotEditorTool tool : allCases<ScreenshotEditorTool>()) {
        ScreenshotEditorSymbolButton& button = r.toolbar().toolButton(tool);
        EXPECT_DOUBLE_EQ(button.symbolPoints(), 26);
        EXPECT_EQ(button.size(), QSize(32, 32));
    }
    EXPECT_EQ(r.toolbar().height(), 48);
    EXPECT_EQ(r.rig.model->displayedSize(), QSizeF(200, 100));

    // A later zoom builds the toolbar again at the new scale.
    state.shell().applyZoom(1.0, false);
    EXPECT_DOUBLE_EQ(r.toolbar().toolButton(ScreenshotEditorTool::select).symbolPoints(), 13);
}

} // namespace
