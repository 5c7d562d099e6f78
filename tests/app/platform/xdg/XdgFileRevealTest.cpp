#include "platform/FileReveal.h"

#include "support/QtPrinters.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace vocapel;

namespace {

// Stands in for the desktop's file manager on the session bus.
class FileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
};

// Receives what QDesktopServices would hand to the desktop for "file" URLs.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

const QString fileManagerName = QStringLiteral("org.freedesktop.FileManager1");

TEST(XdgFileReveal, ShowsTheFileThroughTheFileManagerElseOpensItsFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    if (bus.interface()->isServiceRegistered(fileManagerName))
        GTEST_SKIP() << "a file manager already serves this bus";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("録音 1.m4a"));
    QFile(path).open(QIODevice::WriteOnly);
    const QUrl file = QUrl::fromLocalFile(path);
    OpenedUrls urls;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");

    std::optional<bool> outcome;
    auto reveal = [&] {
        outcome.reset();
        FileReveal::reveal(file, [&](bool byFileManager) { outcome = byFileManager; });
        return QTest::qWaitFor([&] { return outcome.has_value(); }, 30000);
    };

    // No file manager answers: the folder opens instead.
    ASSERT_TRUE(reveal());
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});

    FileManagerStandIn fileManager;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(fileManagerName));
    urls.opened.clear();

    ASSERT_TRUE(reveal());
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{file.toString(QUrl::FullyEncoded)}});
    EXPECT_TRUE(urls.opened.isEmpty());

    bus.unregisterService(fileManagerName);
    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "XdgFileRevealTest.moc"
