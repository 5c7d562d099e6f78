#include "AppLaunch.h"
#include "CommandLineMode.h"
#include "CommandLineProbes.h"
#include "CommandLineServices.h"
#include "ProviderOrigins.h"
#include "StandardOutput.h"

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

int runGraphical(int argc, char** argv)
{
    QApplication app(argc, argv);
    nameApplication();
    std::unique_ptr<DataStore> store;
    try {
        store = DataStore::applicationSupport();
    } catch (const std::exception& error) {
        QMessageBox alert(
            QMessageBox::Critical, QStringLiteral("ボカペル"), QStringLiteral("ボカペル"));
        alert.setInformativeText(CommandLineMessages::description(error));
        alert.exec();
        // Without its data the program can do nothing, and a process with no window and
        // no tray icon could not even be quit: end it.
        return 1;
    }
    QSettings defaults;
    AppLaunch::seedDefaultDictionary(*store, defaults, &StandardOutput::writeLine);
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
