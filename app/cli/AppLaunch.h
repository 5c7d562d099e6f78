#pragma once

#include "CommandLineMode.h"
#include "CommandLineServices.h"

#include "Storage/DataStore.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The launch steps every run shares (the data store, the default dictionary) and the
// whole of a command-line run.
namespace vocapel::AppLaunch {

// For a command-line run without a session bus (no address in the environment, no bus in
// the runtime folder), e.g. a terminal of a remote login with a forwarded display: the
// keyring library would otherwise start a bus of its own through the display, whose fresh
// keyring never holds the user's key and can keep a read waiting for many seconds. With
// this, keyring reads fail at once and the probes go on as for an unreadable keyring.
// Call it before anything reaches the keyring.
void keepKeyringOffAnAutolaunchedBus();

// Opens the data store; throws when it cannot (FileError).
using StoreOpener = std::function<std::unique_ptr<DataStore>()>;

// Seeds the default dictionary entry (once per installation, as `defaults` records).
// A failure is reported as one warning line through `writeLine`; the launch goes on.
void seedDefaultDictionary(
    DataStore& store, QSettings& defaults, const CommandLineServices::LineWriter& writeLine);

// Opens the user defaults once the store is open, so that they can log to its log.
using DefaultsOpener = std::function<std::unique_ptr<QSettings>(DataStore& store)>;

// A command-line run: opens the store with `openStore` (a failure prints "[エラー] " and the reason
// and ends with 1) and the defaults with `openDefaults`, seeds the dictionary and runs the mode's
// probe. Returns the exit status: 1 when the probe fails (for the file mode: whenever no result
// was printed), else 0, so a script that runs it can tell. Blocks until the probe has ended.
int runCommandLine(const CommandLineMode& mode, const QStringList& arguments,
    const StoreOpener& openStore, const DefaultsOpener& openDefaults,
    CommandLineServices& services);

} // namespace vocapel::AppLaunch
