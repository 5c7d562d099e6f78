#include "Shell/Screenshot/SystemScreenshotPasteboard.h"

#include "Shell/Screenshot/ScreenshotImageEncoding.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vocapel {

void SystemScreenshotPasteboard::write(const QByteArray& pngData, const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), pngData);
    if (const std::optional<QByteArray> tiff = ScreenshotImageEncoding::tiff(image))
        data->setData(QStringLiteral("image/tiff"), *tiff);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

} // namespace vocapel
