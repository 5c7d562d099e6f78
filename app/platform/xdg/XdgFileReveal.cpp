// Revealing a file through the freedesktop file-manager interface, which Nautilus, Dolphin,
// Nemo, Thunar and others answer on the session bus.

#include "platform/FileReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

namespace vocapel::FileReveal {

void reveal(
    const QUrl& file, std::function<void(bool byFileManager)> done, std::function<void()> failed)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath());
    const auto openFolder = [folder, failed = std::move(failed)] {
        if (!QDesktopServices::openUrl(folder) && failed)
            failed();
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        if (done)
            done(false);
        return;
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The URIs to select, and the startup notification id (none).
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous, so a slow or absent file manager never holds the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [openFolder, done = std::move(done)](QDBusPendingCallWatcher* finished) {
            const bool byFileManager = !finished->isError();
            if (!byFileManager)
                openFolder();
            if (done)
                done(byFileManager);
            finished->deleteLater();
        });
}

} // namespace vocapel::FileReveal
