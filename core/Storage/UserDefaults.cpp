#include "UserDefaults.h"

#include "Foundation/FileSupport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vocapel::UserDefaults {
namespace {

// Qt keeps settings of the native format in an INI file "<name>.conf" on Linux and in a
// property list on macOS.
bool isIniFile(const QSettings& settings)
{
    return settings.format() == QSettings::IniFormat
        || (settings.format() == QSettings::NativeFormat
            && settings.fileName().endsWith(QLatin1String(".conf")));
}

bool isTextAsQtWritesIt(const QByteArray& bytes)
{
    if (!FileSupport::decodeUtf8(bytes))
        return false;
    return std::none_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20 && code != '\n' && code != '\r' && code != '\t';
    });
}

// Settings that live in memory only: nothing is read, and every write is refused before
// any file is replaced.
QSettings::Format unsavedFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("unsaved"), [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    return format;
}

const QString unsavedSuffix = QStringLiteral(".unsaved");

std::unique_ptr<QSettings> checked(
    const std::function<std::unique_ptr<QSettings>()>& make, const LogSink& log)
{
    std::unique_ptr<QSettings> settings = make();
    if (readCleanly(*settings))
        return settings;
    const QFileInfo file(settings->fileName());
    settings.reset();
    const QString aside = FileSupport::brokenFileName(file.fileName());
    if (log)
        log(QStringLiteral("settings: unreadable file moved to ") + aside);
    // A fresh object reads the folder anew: the file is gone, the settings are empty.
    if (QDir(file.absolutePath()).rename(file.fileName(), aside))
        return make();
    if (log)
        log(QStringLiteral("settings: move FAILED, nothing is saved until it can be moved"));
    return std::make_unique<QSettings>(file.absoluteFilePath() + unsavedSuffix, unsavedFormat());
}

} // namespace

QString fileName(const QSettings& settings)
{
    const QString name = settings.fileName();
    if (settings.format() == unsavedFormat() && name.endsWith(unsavedSuffix))
        return name.chopped(unsavedSuffix.size());
    return name;
}

bool readCleanly(const QSettings& settings)
{
    if (settings.status() != QSettings::NoError)
        return false;
    if (!isIniFile(settings) || !QFileInfo::exists(settings.fileName()))
        return true;
    const std::optional<QByteArray> bytes = FileSupport::readBytes(settings.fileName());
    return bytes && isTextAsQtWritesIt(*bytes);
}

std::unique_ptr<QSettings> open(const LogSink& log)
{
    return checked([] { return std::make_unique<QSettings>(); }, log);
}

std::unique_ptr<QSettings> open(const QString& path, const LogSink& log)
{
    return checked([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }, log);
}

} // namespace vocapel::UserDefaults
