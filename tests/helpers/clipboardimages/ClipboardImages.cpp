// Reads the clipboard as another application would and reports its pictures.
//
//   clipboardimages
//
// Lines on stdout: "format<TAB>MIME" for each format offered, then
// "image<TAB>MIME<TAB>WIDTHxHEIGHT" for image/png and image/tiff (0x0 when the bytes do
// not decode, no line when the format is missing).
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdio>

namespace {

void emitLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return 1;
    const QStringList formats = data->formats();
    for (const QString& format : formats)
        emitLine(QStringLiteral("format\t") + format);
    for (const char* type : {"png", "tiff"}) {
        const QString mime = QStringLiteral("image/") + QLatin1String(type);
        if (!formats.contains(mime))
            continue;
        const QImage image = QImage::fromData(data->data(mime), type);
        emitLine(
            QStringLiteral("image\t%1\t%2x%3").arg(mime).arg(image.width()).arg(image.height()));
    }
    std::fflush(stdout);
    return 0;
}
