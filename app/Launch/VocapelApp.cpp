#include "cli/AppLaunch.h"
#include "cli/CommandLineHelp.h"
#include "cli/CommandLineMode.h"
#include "cli/CommandLineProbes.h"
#include "cli/CommandLineServices.h"
#include "cli/ProviderOrigins.h"
#include "cli/StandardOutput.h"

#include "DesktopLaunch.h"
#include "Launch/ToolkitTranslations.h"
#include "Shell/AppDelegate.h"
#include "Shell/Updates/RunningVersion.h"
#include "Views/Kit/Panels/TextFittingMessageBox.h"

#include "Net/QtHttpSession.h"
#include "Storage/AppLogger.h"
#include "Storage/KeychainBackend.h"
#include "Storage/UserDefaults.h"
#include "platform/AccessibilityBridge.h"
#include "platform/DisplayCheck.h"
#include "platform/PlatformServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

using namespace vocapel;

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vocapel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vocapel"));
    QCoreApplication::setApplicationVersion(ReleaseNotesVersionPolicy::programVersion());
}

UserDefaults::LogSink logSink(std::shared_ptr<AppLogger> logger)
{
    return [logger = std::move(logger)](const QString& line) { logger->log(line); };
}

// The providers' origins; none (after the error line) when a variable names no usable one.
// Checked before anything reads a key: nothing may go to a host the user did not mean.
std::optional<ProviderOrigins> originsFromEnvironment()
{
    try {
        return ProviderOrigins::fromEnvironment();
    } catch (const ProviderOrigins::UnusableOrigin& error) {
        StandardOutput::writeLine(CommandLineMessages::failure(error));
        return std::nullopt;
    }
}

// A command-line run: no display, no window. The probe blocks on the network and on its
// sleeps, so it runs on a worker thread while the main thread keeps the event loop going.
int runCommandLine(int argc, char** argv, const CommandLineMode& mode, const QStringList& arguments)
{
    AppLaunch::keepKeyringOffAnAutolaunchedBus();
    QCoreApplication app(argc, argv);
    nameApplication();
    const std::optional<ProviderOrigins> origins = originsFromEnvironment();
    if (!origins)
        return 1;
    CommandLineServices services = CommandLineServices::system(*origins);
    int status = 0;
    QThread* worker = QThread::create([&] {
        status = AppLaunch::runCommandLine(
            mode, arguments, [] { return DataStore::applicationSupport(); },
            [](DataStore& store) { return UserDefaults::open(logSink(store.logger())); }, services);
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
    std::shared_ptr<DataStore> store;
    std::shared_ptr<LowDelaySockets> lowDelaySockets;
    std::shared_ptr<HTTPSession> http;
    std::shared_ptr<KeychainBackend> keychain;
    std::unique_ptr<PlatformServices> platform;
};

// A session ends its programs with SIGTERM: that ends the event loop like a quit, so the
// clean-up runs. The handler only writes to a pipe the event loop watches.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// `quit` runs on the main thread for each signal.
void quitOnTerminationSignal(QObject* context, std::function<void()> quit)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminationPipe[0], &byte, 1);
        quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void showCriticalAlert(const QString& description)
{
    TextFittingMessageBox alert(
        QMessageBox::Critical, QStringLiteral("ボカペル"), QStringLiteral("ボカペル"));
    alert.setInformativeText(description);
    alert.exec();
}

// `isCommandLineRun`: the arguments hold "--file" without a path. The run is graphical,
// yet a data-store failure is reported as a command-line run reports it.
int runGraphical(int argc, char** argv, bool isCommandLineRun)
{
    if (!DisplayCheck::isAvailable()) {
        StandardOutput::writeLine(QStringLiteral(
            "[エラー] 画面（ディスプレイ）に接続できないため、ボカペルを起動できません。"));
        return 1;
    }
    AppLaunch::keepKeyringOffAnAutolaunchedBus();
    QApplication app(argc, argv);
    ToolkitTranslations::install(app);
    AccessibilityBridge::installGuards();
    // The program lives on in its status item with every window closed; a dismissed alert
    // counts as a closed window too.
    QApplication::setQuitOnLastWindowClosed(
        AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
    nameApplication();
    const std::optional<ProviderOrigins> origins = originsFromEnvironment();
    if (!origins)
        return 1;
    DesktopServices services;
    services.logger = std::make_shared<AppLogger>(DataStore::applicationSupportDirectory());
    try {
        services.store = DataStore::applicationSupport(services.logger);
    } catch (const std::exception& error) {
        if (isCommandLineRun) {
            StandardOutput::writeLine(CommandLineMessages::failure(error));
            return 1;
        }
        showCriticalAlert(CommandLineMessages::description(error));
        // Without its data the program can do nothing, and a process with no window and
        // no tray icon could not even be quit: end it.
        return 1;
    }
    services.lowDelaySockets = createLowDelaySockets();
    services.http = std::make_shared<QtHttpSession>(services.lowDelaySockets);
    services.keychain = createKeychainBackend();
    // One set of desktop facilities for the whole run: paste and hotkeys share its X
    // connection.
    services.platform = createPlatformServices(
        [logger = services.logger](const QString& line) { logger->log(line); });
    AppLaunch::seedDefaultDictionary(
        *services.store, *UserDefaults::open(logSink(services.logger)), &StandardOutput::writeLine);

    DesktopLaunch launch({services.logger, services.store, services.http, services.keychain,
        services.platform.get(), *origins, services.lowDelaySockets});
    // Not quit(): that asks every window to close first, and the main window only hides.
    // The launch's quit also ends an alert open at launch and keeps the loop from starting.
    quitOnTerminationSignal(&app, [&launch] { launch.requestQuit(); });
    switch (launch.launch(isCommandLineRun)) {
    case DesktopLaunch::Outcome::running:
        break;
    case DesktopLaunch::Outcome::quit:
        launch.applicationWillTerminate();
        return 0;
    case DesktopLaunch::Outcome::failed:
        return 1;
    }
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &launch,
        [&launch] { launch.applicationWillTerminate(); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));

    // Before anything else: no display, no data folder, no keyring needed.
    if (const std::optional<CommandLineHelp::Answer> answer
        = CommandLineHelp::answer(arguments, ReleaseNotesVersionPolicy::programVersion())) {
        StandardOutput::writeLine(answer->text);
        return answer->exitStatus;
    }
    const CommandLineMode mode = CommandLineMode::detect(arguments);
    if (mode.isCommandLine())
        return runCommandLine(argc, argv, mode, arguments);
    return runGraphical(argc, argv, arguments.contains(QStringLiteral("--file")));
}
