#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "support/EditorModelRig.h"
#include "support/QtPrinters.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::EditorModelRig;

namespace {

// What the model told its owner, in order.
struct OwnerLog {
    explicit OwnerLog(ScreenshotEditorModel& model)
    {
        QObject::connect(&model, &ScreenshotEditorModel::exportCompleted,
            [this](ScreenshotEditorExportEvent event) { entries.append(name(event)); });
        QObject::connect(&model, &ScreenshotEditorModel::errorReported,
            [this](const QString& text) { entries.append(QStringLiteral("error: ") + text); });
        QObject::connect(&model, &ScreenshotEditorModel::closeRequested,
            [this] { entries.append(QStringLiteral("close")); });
    }

    static QString name(ScreenshotEditorExportEvent event)
    {
        switch (event) {
        case ScreenshotEditorExportEvent::copied:
            return QStringLiteral("copied");
        case ScreenshotEditorExportEvent::saved:
            return QStringLiteral("saved");
        case ScreenshotEditorExportEvent::copiedAndSaved:
            return QStringLiteral("copiedAndSaved");
        }
        return {};
    }

    QStringList entries;
};

using Export = void (ScreenshotEditorModel::*)();

TEST(ScreenshotEditorModelExportTest, EachExportReportsItsEventThenOneCloseRequest)
{
    struct Case {
        Export run;
        QStringList calls;
        QString event;
    };
    for (const Case& c : {
             Case{&ScreenshotEditorModel::copy, {"copy"}, "copied"},
             Case{&ScreenshotEditorModel::saveToDesktop, {"save"}, "saved"},
             Case{&ScreenshotEditorModel::copyAndSave, {"copy", "save"}, "copiedAndSaved"},
         }) {
        SCOPED_TRACE(c.event.toStdString());
        EditorModelRig rig;
        rig.model->selectTool(ScreenshotEditorTool::fill);
        rig.drag({0, 0}, {{10, 10}});
        OwnerLog log(*rig.model);
        (rig.model.get()->*c.run)();
        EXPECT_EQ(rig.exporter->calls, c.calls);
        EXPECT_EQ(log.entries, (QStringList{c.event, QStringLiteral("close")}));
        EXPECT_TRUE(rig.model->exported());
    }
}

TEST(ScreenshotEditorModelExportTest, ExportRendersTheDocumentNotThePreview)
{
    EditorModelRig rig;
    rig.model->selectTool(ScreenshotEditorTool::fill);
    rig.drag({0, 0}, {{10, 10}});
    rig.model->selectTool(ScreenshotEditorTool::select);
    rig.model->pointerDown({5, 5}, 1);
    rig.model->pointerDragged({105, 55});
    rig.clock.set(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc()));
    rig.model->copyAndSave();

    ASSERT_EQ(rig.exporter->copies.size(), 1);
    const QImage& copied = rig.exporter->copies[0];
    EXPECT_EQ(copied.pixelColor(5, 5),
        QColor::fromRgb(rgb(AnnotationColor::rose).red, rgb(AnnotationColor::rose).green,
            rgb(AnnotationColor::rose).blue));
    EXPECT_EQ(copied.pixelColor(105, 55), QColor(Qt::white));
    ASSERT_EQ(rig.exporter->saves.size(), 1);
    EXPECT_EQ(rig.exporter->saves[0].image, copied);
    EXPECT_EQ(rig.exporter->saves[0].date, rig.clock.now());
    EXPECT_EQ(rig.exporter->saves[0].format, ScreenshotFormat::png);
    EXPECT_EQ(rig.exporter->saves[0].filenameTemplate, QStringLiteral("shot"));
}

TEST(ScreenshotEditorModelExportTest, FailuresKeepTheEditorOpen)
{
    struct Case {
        Export run;
        bool copyFails;
        bool saveFails;
        QStringList calls;
    };
    for (const Case& c : {
             Case{&ScreenshotEditorModel::copy, true, false, {"copy"}},
             Case{&ScreenshotEditorModel::saveToDesktop, false, true, {"save"}},
             Case{&ScreenshotEditorModel::copyAndSave, true, false, {"copy"}},
             Case{&ScreenshotEditorModel::copyAndSave, false, true, {"copy", "save"}},
         }) {
        SCOPED_TRACE(c.calls.join(' ').toStdString());
        EditorModelRig rig;
        rig.model->selectTool(ScreenshotEditorTool::fill);
        rig.drag({0, 0}, {{10, 10}});
        rig.exporter->copyFails = c.copyFails;
        rig.exporter->saveFails = c.saveFails;
        OwnerLog log(*rig.model);
        (rig.model.get()->*c.run)();
        EXPECT_EQ(rig.exporter->calls, c.calls) << "no save after a failed copy";
        EXPECT_EQ(log.entries, QStringList{QStringLiteral("error: 画像を書き出せませんでした")});
        EXPECT_FALSE(rig.model->exported());
        EXPECT_TRUE(rig.model->needsCloseConfirmation());
    }
}

TEST(ScreenshotEditorModelExportTest, CloseConfirmationFollowsChangesAndExports)
{
    EditorModelRig rig;
    EXPECT_FALSE(rig.model->needsCloseConfirmation());
    rig.model->selectTool(ScreenshotEditorTool::rectangle);
    rig.drag({10, 10}, {{50, 50}});
    EXPECT_TRUE(rig.model->needsCloseConfirmation());
    rig.model->copy();
    EXPECT_FALSE(rig.model->needsCloseConfirmation());
    rig.model->moveSelection(1, 1);
    EXPECT_TRUE(rig.model->needsCloseConfirmation());
    rig.model->saveToDesktop();
    rig.model->undo();
    EXPECT_TRUE(rig.model->needsCloseConfirmation()) << "undo is a change too";
}

TEST(ScreenshotEditorModelExportTest, OwnerMayReleaseTheModelWhenAskedToClose)
{
    EditorModelRig rig;
    QPointer<ScreenshotEditorModel> model = rig.model.release();
    QObject::connect(model, &ScreenshotEditorModel::closeRequested, model, &QObject::deleteLater);
    model->copy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.isNull(); }));
}

} // namespace
