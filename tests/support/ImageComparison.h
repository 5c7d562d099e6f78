#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace vocapel::test {

// How two images of the same size differ, channel by channel on premultiplied bytes.
struct ImageDifference {
    bool sameSize = false;
    // The largest difference of one channel anywhere.
    int maxDelta = 0;
    // Pixels with a channel differing by more than the tolerance.
    int differingPixels = 0;
    // The expected image dimmed, differing pixels in magenta.
    QImage diff;
};

ImageDifference compareImages(const QImage& actual, const QImage& expected, int channelTolerance);

// Whether `actual` matches `expected` with at most `maxDifferingPixels` pixels off by more
// than `channelTolerance`. On failure the actual image and the diff go to the test
// snapshots as "<name>-actual" and "<name>-diff", and the message says where.
::testing::AssertionResult imagesMatch(const QImage& actual, const QImage& expected,
    const QString& name, int channelTolerance, int maxDifferingPixels);

// The checked-in image "<fixtures>/annotations/<name>.png"; null when it is missing.
QImage annotationReference(const QString& name);

} // namespace vocapel::test
