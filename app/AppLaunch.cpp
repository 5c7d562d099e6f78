#include "AppLaunch.h"

#include "CommandLineProbes.h"

#include "Services/AVRecordingAudioWriter.h"
#include "Services/DefaultDictionarySeeder.h"
#include "Util/FileError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vocapel::AppLaunch {

QString dataDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Vocapel"));
}

void keepKeyringOffAnAutolaunchedBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    // An address of no transport: every connection attempt fails without delay.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

std::unique_ptr<DataStore> openDataStore(const QString& directory)
{
    if (directory.isEmpty())
        throw FileError(FileError::Kind::createDirectoryFailed, QStringLiteral("Vocapel"),
            QStringLiteral("データの保存場所が見つかりません"));
    if (!QFileInfo(directory).isDir()) {
        // Parents the usual way; the folder itself owner-only. When this fails, the store
        // below reports why.
        QDir().mkpath(QFileInfo(directory).absolutePath());
        QDir().mkdir(
            directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return std::make_unique<DataStore>(directory, std::make_shared<AVRecordingAudioWriter>());
}

void seedDefaultDictionary(
    DataStore& store, QSettings& defaults, const CommandLineServices::LineWriter& writeLine)
{
    try {
        DefaultDictionarySeeder::seedIfNeeded(store, defaults);
    } catch (const std::exception& error) {
        writeLine(QStringLiteral("[警告] デフォルト辞書を追加できませんでした: ")
            + CommandLineMessages::description(error));
    }
}

int runCommandLine(const CommandLineMode& mode, const QStringList& arguments,
    const QString& directory, QSettings& defaults, CommandLineServices& services)
{
    std::unique_ptr<DataStore> store;
    try {
        store = openDataStore(directory);
    } catch (const std::exception& error) {
        services.writeLine(CommandLineMessages::failure(error));
        return 1;
    }
    seedDefaultDictionary(*store, defaults, services.writeLine);

    switch (mode.kind) {
    case CommandLineMode::Kind::quotaProbe:
        return CommandLineProbes::runQuotaProbe(arguments, *store, services) ? 0 : 1;
    case CommandLineMode::Kind::liveProbe:
        return CommandLineProbes::runLiveProbe(arguments, *store, services) ? 0 : 1;
    case CommandLineMode::Kind::file:
        CommandLineProbes::runFileMode(mode.filePath, *store, services);
        return 0;
    case CommandLineMode::Kind::graphical:
        break;
    }
    return 0;
}

} // namespace vocapel::AppLaunch
