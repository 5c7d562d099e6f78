#include "platform/xdg/AtSpiPropertiesGuard.h"

#include "platform/AccessibilityBridge.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QMetaType>

namespace vocapel {

namespace {

// The name Qt gives its connection to the accessibility bus, and the path under which its
// adaptor answers for every accessible object.
const QString accessibilityConnection = QStringLiteral("a11y");
const QString accessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

bool isString(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QString>();
}

// The property call carries the arguments the adaptor reads: Get (interface, name) and
// Set (interface, name, value).
bool hasPropertyArguments(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    const QString& member = message.member();
    if (member == QLatin1String("Get"))
        return arguments.size() == 2 && isString(arguments[0]) && isString(arguments[1]);
    if (member == QLatin1String("Set"))
        return arguments.size() == 3 && isString(arguments[0]) && isString(arguments[1]);
    return false;
}

// Accessibility comes on once the bus is joined; Qt registers its adaptor right after it
// tells the observers, so the guard goes in front of it once that has happened.
class ActivationObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active || !QCoreApplication::instance())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] { AtSpiPropertiesGuard::guardAdaptorOn(QDBusConnection(accessibilityConnection)); },
            Qt::QueuedConnection);
    }
};

} // namespace

void AtSpiPropertiesGuard::install()
{
    static ActivationObserver observer;
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installActivationObserver(&observer);
    }
    if (QAccessible::isActive())
        observer.accessibilityActiveChanged(true);
}

bool AtSpiPropertiesGuard::guardAdaptorOn(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QObject* registered = bus.objectRegisteredAt(accessiblePath);
    if (qobject_cast<AtSpiPropertiesGuard*>(registered))
        return true;
    auto* adaptor = qobject_cast<QDBusVirtualObject*>(registered);
    if (!adaptor)
        return false;
    QDBusConnection writable(bus);
    writable.unregisterObject(accessiblePath);
    // The adaptor owns the guard, so the guard never outlives what it hands messages to.
    auto* guard = new AtSpiPropertiesGuard(adaptor);
    if (writable.registerVirtualObject(accessiblePath, guard, QDBusConnection::SubPath))
        return true;
    delete guard;
    writable.registerVirtualObject(accessiblePath, adaptor, QDBusConnection::SubPath);
    return false;
}

void AccessibilityBridge::installGuards()
{
    AtSpiPropertiesGuard::install();
}

AtSpiPropertiesGuard::AtSpiPropertiesGuard(QDBusVirtualObject* adaptor)
    : QDBusVirtualObject(adaptor)
    , m_adaptor(adaptor)
{
}

QStringList AtSpiPropertiesGuard::propertyNames(const QString& interface)
{
    // The properties of each AT-SPI interface that the adaptor answers a Get for.
    static const QHash<QString, QStringList> names{
        {QStringLiteral("org.a11y.atspi.Accessible"),
            {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Parent"),
                QStringLiteral("ChildCount")}},
        {QStringLiteral("org.a11y.atspi.Application"),
            {QStringLiteral("ToolkitName"), QStringLiteral("Version"), QStringLiteral("Id")}},
        {QStringLiteral("org.a11y.atspi.Action"), {QStringLiteral("NActions")}},
        {QStringLiteral("org.a11y.atspi.Text"),
            {QStringLiteral("CharacterCount"), QStringLiteral("CaretOffset")}},
        {QStringLiteral("org.a11y.atspi.Value"),
            {QStringLiteral("MinimumValue"), QStringLiteral("MaximumValue"),
                QStringLiteral("MinimumIncrement"), QStringLiteral("CurrentValue")}},
        {QStringLiteral("org.a11y.atspi.Table"),
            {QStringLiteral("NRows"), QStringLiteral("NColumns"), QStringLiteral("Caption"),
                QStringLiteral("Summary"), QStringLiteral("NSelectedRows"),
                QStringLiteral("NSelectedColumns")}},
    };
    return names.value(interface);
}

QString AtSpiPropertiesGuard::introspect(const QString& path) const
{
    return m_adaptor ? m_adaptor->introspect(path) : QString();
}

bool AtSpiPropertiesGuard::handleMessage(
    const QDBusMessage& message, const QDBusConnection& connection)
{
    if (!m_adaptor)
        return false;
    if (message.interface() != propertiesInterface)
        return m_adaptor->handleMessage(message, connection);
    const QList<QVariant> arguments = message.arguments();
    if (message.member() == QLatin1String("GetAll") && arguments.size() == 1
        && isString(arguments[0])) {
        answerGetAll(message, connection);
        return true;
    }
    if (hasPropertyArguments(message))
        return m_adaptor->handleMessage(message, connection);
    connection.send(message.createErrorReply(QDBusError::InvalidArgs,
        QStringLiteral("Unexpected arguments for %1.%2")
            .arg(propertiesInterface, message.member())));
    return true;
}

void AtSpiPropertiesGuard::answerGetAll(
    const QDBusMessage& message, const QDBusConnection& connection) const
{
    const QString interface = message.arguments().constFirst().toString();
    QVariantMap properties;
    for (const QString& name : propertyNames(interface)) {
        // A call to the connection's own name is handled at once, in this thread, without
        // going through the bus; the adaptor answers it as it answers a client's Get.
        QDBusMessage get = QDBusMessage::createMethodCall(
            connection.baseService(), message.path(), propertiesInterface, QStringLiteral("Get"));
        get << interface << name;
        const QDBusMessage reply = QDBusConnection(connection).call(get);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue;
        QVariant value = reply.arguments().constFirst();
        if (value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        properties.insert(name, value);
    }
    connection.send(message.createReply(QVariant::fromValue(properties)));
}

} // namespace vocapel
