#include "WidgetSnapshot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vocapel::test {

namespace {

QString snapshotFile(const QString& name)
{
    const QString dir = QStringLiteral(VOCAPEL_BINARY_DIR "/test-snapshots");
    if (!QDir().mkpath(dir))
        return {};
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

} // namespace

QString saveWidgetSnapshot(QWidget& widget, const QString& name)
{
    widget.ensurePolished();
    if (!widget.testAttribute(Qt::WA_WState_Created))
        widget.adjustSize();
    const QString file = snapshotFile(name);
    return !file.isEmpty() && widget.grab().save(file, "PNG") ? file : QString();
}

QString saveImageSnapshot(const QImage& image, const QString& name)
{
    const QString file = snapshotFile(name);
    return !file.isEmpty() && image.save(file, "PNG") ? file : QString();
}

} // namespace vocapel::test
