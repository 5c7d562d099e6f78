#pragma once

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeScreenshotEditorExporter.h"
#include "support/TestClock.h"

#include <QColor>
#include <memory>

namespace vocapel::test {

// An editor model over a plain white capture, with a recording exporter and a hand-set clock.
struct EditorModelRig {
    explicit EditorModelRig(QSize pixels = QSize(200, 100), double scale = 1, double zoom = 1)
    {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        model = std::make_unique<ScreenshotEditorModel>(image, scale, zoom, ScreenshotFormat::png,
            QStringLiteral("shot"), exporter, std::make_shared<FakeClock>(clock));
    }

    // A press, drags through the points and a release at the last, all in canvas points.
    void drag(QPointF from, std::initializer_list<QPointF> through)
    {
        model->pointerDown(from, 1);
        QPointF last = from;
        for (QPointF point : through) {
            model->pointerDragged(point);
            last = point;
        }
        model->pointerUp(last);
    }

    TestClock clock;
    std::shared_ptr<FakeScreenshotEditorExporter> exporter
        = std::make_shared<FakeScreenshotEditorExporter>();
    std::unique_ptr<ScreenshotEditorModel> model;
};

} // namespace vocapel::test
