#include "SecretServiceReader.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <mutex>

namespace vocapel::SecretServiceReader {

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");

using Attributes = QMap<QString, QString>;

std::optional<QList<QVariant>> call(const QString& path, const QString& interface,
    const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(serviceName, path, interface, method);
    message.setArguments(arguments);
    // Never starts a daemon: one that D-Bus would start now is locked, and libsecret handles that.
    message.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.arguments();
}

std::optional<QByteArray> secretOf(const QDBusObjectPath& item, const QDBusObjectPath& session)
{
    const std::optional<QList<QVariant>> reply
        = call(servicePath, serviceInterface, QStringLiteral("GetSecrets"),
            {QVariant::fromValue(QList<QDBusObjectPath>{item}), QVariant::fromValue(session)});
    if (!reply || reply->isEmpty() || !reply->at(0).canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument secrets = reply->at(0).value<QDBusArgument>();
    std::optional<QByteArray> found;
    secrets.beginMap();
    while (!secrets.atEnd()) {
        QDBusObjectPath path;
        QDBusObjectPath secretSession;
        QByteArray parameters;
        QByteArray value;
        QString contentType;
        secrets.beginMapEntry();
        secrets >> path;
        secrets.beginStructure();
        secrets >> secretSession >> parameters >> value >> contentType;
        secrets.endStructure();
        secrets.endMapEntry();
        if (path == item)
            found = value;
    }
    secrets.endMap();
    return found;
}

} // namespace

Answer read(const Attributes& attributes)
{
    static std::once_flag registered;
    std::call_once(registered, [] { qDBusRegisterMetaType<Attributes>(); });

    const std::optional<QList<QVariant>> search = call(servicePath, serviceInterface,
        QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)});
    if (!search || search->size() != 2)
        return {};
    const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(search->at(0));
    const auto locked = qdbus_cast<QList<QDBusObjectPath>>(search->at(1));
    if (unlocked.isEmpty())
        return locked.isEmpty() ? Answer{Answer::Kind::none, {}} : Answer{};

    const std::optional<QList<QVariant>> opened
        = call(servicePath, serviceInterface, QStringLiteral("OpenSession"),
            {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (!opened || opened->size() != 2)
        return {};
    const QDBusObjectPath session = qdbus_cast<QDBusObjectPath>(opened->at(1));
    const std::optional<QByteArray> secret = secretOf(unlocked.first(), session);
    call(session.path(), QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"),
        {});
    if (!secret)
        return {};
    return {Answer::Kind::found, *secret};
}

} // namespace vocapel::SecretServiceReader
