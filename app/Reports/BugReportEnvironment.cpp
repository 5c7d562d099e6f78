#include "BugReportEnvironment.h"

#include "Foundation/TextSupport.h"

#include <QFile>
#include <QSysInfo>

namespace vocapel::BugReportEnvironment {

namespace {

const QString productNameFile = QStringLiteral("/sys/devices/virtual/dmi/id/product_name");

QString versionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" kernel ") + QSysInfo::kernelVersion();
}

} // namespace

QString os()
{
    return os(productNameFile);
}

QString os(const QString& modelFile)
{
    QFile file(modelFile);
    // A DMI name is one short line; the limit guards against a special file that never ends.
    const QByteArray model = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
    return describe(versionText(), model);
}

QString describe(const QString& version, const QByteArray& model)
{
    const qsizetype end = model.indexOf('\0');
    // Invalid UTF-8 becomes replacement characters.
    const QString name = TextSupport::trimmed(QString::fromUtf8(end < 0 ? model : model.left(end)));
    if (name.isEmpty())
        return version;
    return version + QStringLiteral(" (") + name + QLatin1Char(')');
}

} // namespace vocapel::BugReportEnvironment
