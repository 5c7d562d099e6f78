// test-labels: x11
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// A session bus of the test's own, which starts no services (so no keyring daemon).
const char* sessionBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

struct ObjectReference {
    QString service;
    QString path;
};

QList<ObjectReference> references(const QDBusMessage& reply)
{
    QList<ObjectReference> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        ObjectReference reference;
        QDBusObjectPath path;
        array.beginStructure();
        array >> reference.service >> path;
        array.endStructure();
        reference.path = path.path();
        found.append(reference);
    }
    array.endArray();
    return found;
}

// The program under a screen reader: a session bus of its own on which the accessibility
// bus launcher runs, and accessibility switched on as a screen reader switches it on.
class VocapelAccessibilityBusTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        writeFile("session-bus.conf", sessionBusConfig);
        m_sessionBus.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + path("session-bus.conf"),
                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_sessionBus.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_sessionBus.canReadLine(); }, 10000));
        sessionAddress = QString::fromUtf8(m_sessionBus.readLine().trimmed());
        QDBusConnection session
            = QDBusConnection::connectToBus(sessionAddress, QStringLiteral("test-session"));
        ASSERT_TRUE(session.isConnected());

        QProcessEnvironment launcherEnvironment = QProcessEnvironment::systemEnvironment();
        launcherEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress);
        m_launcher.setProcessEnvironment(launcherEnvironment);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {});
        ASSERT_TRUE(m_launcher.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return session.interface()->isServiceRegistered("org.a11y.Bus").value(); },
            10000));
        const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        accessibilityAddress = reply.arguments().constFirst().toString();

        environment = test::vocapelEnvironment(dir());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress);
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        environment.remove("QT_QPA_PLATFORM");
        QSettings defaults(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat);
        defaults.setValue("hasShownInitialAPIKeyPrompt", true);
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-accessibility"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test-session"));
        for (QProcess* process : {&m_launcher, &m_sessionBus}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    QString logPath() const
    {
        return QDir(test::vocapelDataDirectory(dir())).filePath("vocapel.log");
    }

    QString sessionAddress;
    QString accessibilityAddress;
    QProcessEnvironment environment;

private:
    QTemporaryDir m_runtime;
    QProcess m_sessionBus;
    QProcess m_launcher;
};

TEST_F(VocapelAccessibilityBusTest, AskingEveryObjectForAllItsPropertiesAnswersAndTheProgramLives)
{
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "mem: "));

    QDBusConnection bus
        = QDBusConnection::connectToBus(accessibilityAddress, QStringLiteral("test-accessibility"));
    ASSERT_TRUE(bus.isConnected());
    const auto call = [&bus](const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, 10000);
    };

    // The program's root answers once its main window is up.
    QString program;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& name : bus.interface()->registeredServiceNames().value()) {
                if (!name.startsWith(u':') || name == bus.baseService())
                    continue;
                // The registry's root lists the applications; the program's lists its own
                // windows.
                const QList<ObjectReference> children
                    = references(call(name, rootPath, accessibleInterface, "GetChildren"));
                if (!children.isEmpty() && children.constFirst().service == name)
                    program = name;
            }
            return !program.isEmpty();
        },
        30000));

    // Every object reachable from the root, each asked for all properties of every
    // interface it reports, as a screen reader does.
    QList<QString> queue{rootPath};
    QSet<QString> seen{rootPath};
    QStringList names;
    int answered = 0;
    while (!queue.isEmpty()) {
        const QString path = queue.takeFirst();
        SCOPED_TRACE(path.toStdString());
        const QDBusMessage interfaces = call(program, path, accessibleInterface, "GetInterfaces");
        ASSERT_EQ(interfaces.type(), QDBusMessage::ReplyMessage)
            << interfaces.errorMessage().toStdString();
        for (const QString& interface : interfaces.arguments().constFirst().toStringList()) {
            const QDBusMessage all
                = call(program, path, "org.freedesktop.DBus.Properties", "GetAll", {interface});
            ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage)
                << interface.toStdString() << ": " << all.errorMessage().toStdString();
            const QList<QVariant> answer = all.arguments();
            ASSERT_EQ(answer.size(), 1)
                << interface.toStdString() << ": " << all.signature().toStdString();
            ++answered;
            if (interface != accessibleInterface)
                continue;
            const QVariantMap properties = qdbus_cast<QVariantMap>(answer.constFirst());
            EXPECT_TRUE(properties.contains("Name"));
            EXPECT_TRUE(properties.contains("ChildCount"));
            names << properties.value("Name").toString();
        }
        for (const ObjectReference& child :
            references(call(program, path, accessibleInterface, "GetChildren"))) {
            if (child.service == program && !seen.contains(child.path)) {
                seen.insert(child.path);
                queue.append(child.path);
            }
        }
    }
    EXPECT_GT(answered, 20);
    // The sidebar's painted texts are named on the bus too.
    for (const char* expected : {"ボカペル", "ファイル文字起こし", "履歴", "設定"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;

    const test::VocapelRun run = vocapel.quit();
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
}

} // namespace
