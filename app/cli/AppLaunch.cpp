#include "AppLaunch.h"

#include "CommandLineProbes.h"

#include "Storage/DefaultDictionarySeeder.h"

#include <QFileInfo>

namespace vocapel::AppLaunch {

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
    const StoreOpener& openStore, const DefaultsOpener& openDefaults, CommandLineServices& services)
{
    std::unique_ptr<DataStore> store;
    try {
        store = openStore();
    } catch (const std::exception& error) {
        services.writeLine(CommandLineMessages::failure(error));
        return 1;
    }
    seedDefaultDictionary(*store, *openDefaults(*store), services.writeLine);

    switch (mode.kind) {
    case CommandLineMode::Kind::quotaProbe:
        return CommandLineProbes::runQuotaProbe(arguments, *store, services) ? 0 : 1;
    case CommandLineMode::Kind::liveProbe:
        return CommandLineProbes::runLiveProbe(arguments, *store, services) ? 0 : 1;
    case CommandLineMode::Kind::file:
        return CommandLineProbes::runFileMode(mode.filePath, *store, services) ? 0 : 1;
    case CommandLineMode::Kind::graphical:
        break;
    }
    return 0;
}

} // namespace vocapel::AppLaunch
