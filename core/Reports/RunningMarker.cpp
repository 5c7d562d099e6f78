#include "RunningMarker.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace vocapel {

namespace {

// Whole seconds and a zone, nothing else: the form the marker is written in.
const QRegularExpression& internetDateTime()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    return pattern;
}

} // namespace

QByteArray RunningMarker::encoded() const
{
    QJsonObject object;
    object.insert(QStringLiteral("launchedAt"),
        launchedAt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")));
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("pid"), pid);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<RunningMarker> RunningMarker::decoded(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue launched = object.value(QStringLiteral("launchedAt"));
    const QJsonValue version = object.value(QStringLiteral("version"));
    const QJsonValue pid = object.value(QStringLiteral("pid"));
    if (!launched.isString() || !version.isString() || !pid.isDouble())
        return std::nullopt;
    if (!internetDateTime().match(launched.toString()).hasMatch())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(launched.toString(), Qt::ISODate);
    const double number = pid.toDouble();
    if (!date.isValid() || number != static_cast<double>(static_cast<qint32>(number)))
        return std::nullopt;
    return RunningMarker{date.toUTC(), version.toString(), static_cast<qint32>(number)};
}

QString RunningMarkerStore::path() const
{
    return QDir(directory).filePath(fileName());
}

std::optional<RunningMarker> RunningMarkerStore::read() const
{
    const std::optional<QByteArray> bytes = FileSupport::readBytes(path());
    return bytes ? RunningMarker::decoded(*bytes) : std::nullopt;
}

void RunningMarkerStore::write(const RunningMarker& marker) const
{
    FileSupport::writeAtomically(path(), marker.encoded());
}

void RunningMarkerStore::remove() const
{
    QFile file(path());
    if (!file.exists() && !QFileInfo(path()).isSymLink())
        return;
    if (!file.remove())
        throw FileError(FileError::Kind::removeFailed, path(), file.errorString());
}

} // namespace vocapel
