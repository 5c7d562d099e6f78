#include "WidgetSnapshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace vocapel::test {

QString saveWidgetSnapshot(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VOCAPEL_BINARY_DIR "/test-snapshots");
    if (!QDir().mkpath(dir))
        return {};
    widget.ensurePolished();
    if (!widget.testAttribute(Qt::WA_WState_Created))
        widget.adjustSize();
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(file, "PNG") ? file : QString();
}

} // namespace vocapel::test
