#include "ImageComparison.h"

#include "WidgetSnapshot.h"

#include <algorithm>
#include <cstdlib>

namespace vocapel::test {

ImageDifference compareImages(const QImage& actual, const QImage& expected, int channelTolerance)
{
    ImageDifference result;
    if (actual.size() != expected.size())
        return result;
    result.sameSize = true;
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.diff = QImage(e.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < e.height(); ++y) {
        const QRgb* actualRow = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* expectedRow = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        QRgb* diffRow = reinterpret_cast<QRgb*>(result.diff.scanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            const QRgb p = actualRow[x], q = expectedRow[x];
            const int delta
                = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            result.maxDelta = std::max(result.maxDelta, delta);
            if (delta > channelTolerance) {
                ++result.differingPixels;
                diffRow[x] = qRgb(255, 0, 255);
            } else {
                const int grey = qGray(q) / 3;
                diffRow[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return result;
}

::testing::AssertionResult imagesMatch(const QImage& actual, const QImage& expected,
    const QString& name, int channelTolerance, int maxDifferingPixels)
{
    if (expected.isNull()) {
        const QString file = saveImageSnapshot(actual, name + QStringLiteral("-actual"));
        return ::testing::AssertionFailure() << "no reference image " << name.toStdString()
                                             << "; the rendered image is in " << file.toStdString();
    }
    const ImageDifference difference = compareImages(actual, expected, channelTolerance);
    if (!difference.sameSize) {
        return ::testing::AssertionFailure()
            << "size " << actual.width() << "x" << actual.height() << ", expected "
            << expected.width() << "x" << expected.height();
    }
    if (difference.differingPixels <= maxDifferingPixels)
        return ::testing::AssertionSuccess();
    const QString actualFile = saveImageSnapshot(actual, name + QStringLiteral("-actual"));
    const QString diffFile = saveImageSnapshot(difference.diff, name + QStringLiteral("-diff"));
    return ::testing::AssertionFailure()
        << difference.differingPixels << " pixels differ by more than " << channelTolerance
        << " (at most " << maxDifferingPixels << " may), largest channel difference "
        << difference.maxDelta << "; actual " << actualFile.toStdString() << ", diff "
        << diffFile.toStdString();
}

QImage annotationReference(const QString& name)
{
    return QImage(
        QStringLiteral(VOCAPEL_FIXTURES_DIR "/annotations/") + name + QStringLiteral(".png"));
}

} // namespace vocapel::test
