#include "cli/AppLaunch.h"
#include "cli/CommandLineMode.h"
#include "cli/CommandLineProbes.h"
#include "cli/CommandLineServices.h"
#include "cli/ProviderOrigins.h"
#include "cli/StandardOutput.h"

#include "Services/AppLogger.h"
#include "Services/KeychainBackend.h"
#include "Services/QtHttpSession.h"
#include "platform/PlatformServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QThread>

using namespace vocapel;

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vocapel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vocapel"));
}

// A command-line run: no display, no window. The probe blocks on the network and on its
// sleeps, so it runs on a worker thread while the main thread keeps the event loop going.
int runCommandLine(int argc, char** argv, const CommandLineMode& mode, const QStringList& arguments)
{
    AppLaunch::keepKeyringOffAnAutolaunchedBus();
    QCoreApplication app(argc, argv);
    nameApplication();
    ProviderOrigins origins;
    try {
        origins = ProviderOrigins::fromEnvironment();
    } catch (const ProviderOrigins::UnusableOrigin& error) {
        // Before anything reads a key: nothing may go to a host the user did not mean.
        StandardOutput::writeLine(CommandLineMessages::failure(error));
        return 1;
    }
    CommandLineServices services = CommandLineServices::system(origins);
    int status = 0;
    QThread* worker = QThread::create([&] {
        QSettings defaults;
        status = AppLaunch::runCommandLine(
            mode, arguments, [] { return DataStore::applicationSupport(); }, defaults, services);
    });
    QObject::connect(worker, &QThread::finished, &app, [&] { QCoreApplication::exit(status); });
    worker->start();
    const int exitCode = app.exec();
    worker->wait();
    delete worker;
    return exitCode;
}

// The services the parts of the desktop application share, each built once here and handed
// to whatever needs it.
struct DesktopServices {
    std::shared_ptr<AppLogger> logger;
    std::unique_ptr<DataStore> store;
    std::shared_ptr<HTTPSession> http;
    std::shared_ptr<KeychainBackend> keychain;
    std::unique_ptr<PlatformServices> platform;
};

int runGraphical(int argc, char** argv)
{
    QApplication app(argc, argv);
    nameApplication();
    DesktopServices services;
    services.logger = std::make_shared<AppLogger>(DataStore::applicationSupportDirectory());
    try {
        services.store = DataStore::applicationSupport(services.logger);
    } catch (const std::exception& error) {
        QMessageBox alert(
            QMessageBox::Critical, QStringLiteral("ボカペル"), QStringLiteral("ボカペル"));
        alert.setInformativeText(CommandLineMessages::description(error));
        alert.exec();
        // Without its data the program can do nothing, and a process with no window and
        // no tray icon could not even be quit: end it.
        return 1;
    }
    services.http = std::make_shared<QtHttpSession>();
    services.keychain = createKeychainBackend();
    services.platform = createPlatformServices(
        [logger = services.logger](const QString& line) { logger->log(line); });
    QSettings defaults;
    AppLaunch::seedDefaultDictionary(*services.store, defaults, &StandardOutput::writeLine);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));

    const CommandLineMode mode = CommandLineMode::detect(arguments);
    if (mode.isCommandLine())
        return runCommandLine(argc, argv, mode, arguments);
    return runGraphical(argc, argv);
}
