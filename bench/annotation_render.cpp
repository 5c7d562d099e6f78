// Rendering annotations over a 2880×1800 capture, against one QImage::copy() of it timed
// in the same run. The editor renders on every canvas update, so a mark may cost at most
// three copies of the image and a full-area mosaic at most ten.
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"

#include "BenchTiming.h"

#include <QGuiApplication>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 15;
constexpr double perMarkLimit = 3.0;
constexpr double mosaicLimit = 10.0;

QImage capture()
{
    QImage image(2880, 1800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

// The i-th of a varied set of marks as the editor makes them (strokes 8 px wide at scale 2).
Annotation mark(int i)
{
    const double x = 100 + (i * 173) % 2400;
    const double y = 80 + (i * 97) % 1500;
    switch (i % 7) {
    case 0: {
        QList<QPointF> points;
        for (int k = 0; k < 60; ++k)
            points.append(QPointF(x + k * 5, y + (k % 10) * 6));
        return PenMark{points, AnnotationColor::red, 8};
    }
    case 1:
        return ArrowMark{{x, y}, {x + 300, y + 120}, AnnotationColor::rose, 8};
    case 2:
        return LineMark{{x, y}, {x + 400, y - 60}, AnnotationColor::yellow, 8};
    case 3:
        return RectMark{QRectF(x, y, 360, 220), AnnotationColor::blue, 8};
    case 4:
        return EllipseMark{QRectF(x, y, 300, 200), AnnotationColor::green, 8};
    case 5:
        return TextMark{
            {x, y}, QStringLiteral("ここを確認してください"), AnnotationColor::black, 48};
    default:
        return FillMark{QRectF(x, y, 240, 80), AnnotationColor::white};
    }
}

bool report(const char* what, double seconds, double copy, double copies, double limit)
{
    const double ratio = seconds / copy / copies;
    const bool ok = ratio <= limit;
    std::printf("%-32s %8.2f ms  %6.2f copies%s (target <= %.0f) %s\n", what, seconds * 1000, ratio,
        copies > 1 ? " per mark" : "", limit, ok ? "ok" : "TOO SLOW");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage base = capture();

    const double copy = bench::bestSeconds(rounds, [&] {
        const QImage copied = base.copy();
        (void)copied.constBits();
    });
    std::printf("%-32s %8.2f ms\n", "QImage::copy() of 2880x1800", copy * 1000);

    bool ok = true;
    for (const int count : {1, 10, 30}) {
        QList<Annotation> items;
        for (int i = 0; i < count; ++i)
            items.append(mark(i));
        const double seconds = bench::bestSeconds(rounds, [&] {
            const QImage out = AnnotationRenderer::render(base, items);
            (void)out.constBits();
        });
        char what[64];
        std::snprintf(what, sizeof what, "render %d mark%s", count, count == 1 ? "" : "s");
        ok = report(what, seconds, copy, count, perMarkLimit) && ok;
    }
    const QList<Annotation> mosaic{MosaicMark{QRectF(0, 0, 2880, 1800), 24}};
    const double seconds = bench::bestSeconds(rounds, [&] {
        const QImage out = AnnotationRenderer::render(base, mosaic);
        (void)out.constBits();
    });
    ok = report("render full-area mosaic (24)", seconds, copy, 1, mosaicLimit) && ok;
    return ok ? 0 : 1;
}
