#include "Shell/Screenshot/ScreenshotImageEncoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <cmath>

namespace vocapel::ScreenshotImageEncoding {

namespace {

// 72 dots per inch in dots per metre: one device pixel per point.
constexpr double pointsPerMetre = 72 / 0.0254;

std::optional<QByteArray> encoded(const QImage& image, const char* format, int quality = -1)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> png(const QImage& image)
{
    return encoded(image, "png");
}

std::optional<QByteArray> pngRecordingScale(const QImage& image)
{
    QImage scaled = image;
    const int dots = int(std::lround(pointsPerMetre * image.devicePixelRatio()));
    scaled.setDotsPerMeterX(dots);
    scaled.setDotsPerMeterY(dots);
    return encoded(scaled, "png");
}

std::optional<QByteArray> jpeg(const QImage& image)
{
    return encoded(image, "jpeg", 90);
}

std::optional<QByteArray> tiff(const QImage& image)
{
    return encoded(image, "tiff");
}

double devicePixelRatioOf(const QImage& image)
{
    const int dots = image.dotsPerMeterX();
    if (dots <= 0)
        return 1;
    // Whole thousandths: the stored resolution is rounded to whole dots per metre.
    const double ratio = std::round(dots / pointsPerMetre * 1000) / 1000;
    return ratio > 0 ? ratio : 1;
}

} // namespace vocapel::ScreenshotImageEncoding
