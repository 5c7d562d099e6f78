#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The encoders of captured and edited pictures.
namespace vocapel::ScreenshotImageEncoding {

// PNG bytes; none when encoding fails.
std::optional<QByteArray> png(const QImage& image);
// PNG bytes whose resolution records the device pixel ratio (72 dpi per unit), which
// devicePixelRatioOf reads back.
std::optional<QByteArray> pngRecordingScale(const QImage& image);
// JPEG at quality 90.
std::optional<QByteArray> jpeg(const QImage& image);
// TIFF; none also when the TIFF plugin is not installed.
std::optional<QByteArray> tiff(const QImage& image);

// The device pixel ratio a decoded picture's resolution records; 1 without one.
double devicePixelRatioOf(const QImage& image);

} // namespace vocapel::ScreenshotImageEncoding
