#pragma once

#include <QDBusVirtualObject>
#include <QPointer>
#include <QStringList>

namespace vocapel {

// Stands between the accessibility bus and Qt's AT-SPI adaptor, which answers for every
// accessible object of the program. The adaptor of Qt 6.4 reads the property name of every
// org.freedesktop.DBus.Properties call as the call's second argument; GetAll has only one,
// so a screen reader asking for all of an object's properties at once made it read past
// the arguments and crash the program. The guard answers GetAll itself, one Get per
// property the interface has, and turns away property calls with missing arguments;
// everything else goes to the adaptor unchanged.
class AtSpiPropertiesGuard : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Puts a guard in front of the adaptor whenever Qt has registered it: the accessibility
    // bus is joined after the start, once a client asks for it, so the guard follows the
    // activation of accessibility.
    static void install();
    // The guard in front of the adaptor registered on `bus` now; false when there is no
    // adaptor there. Does nothing when a guard is already in place.
    static bool guardAdaptorOn(const QDBusConnection& bus);

    explicit AtSpiPropertiesGuard(QDBusVirtualObject* adaptor);

    // The AT-SPI properties of `interface` that GetAll reports.
    static QStringList propertyNames(const QString& interface);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void answerGetAll(const QDBusMessage& message, const QDBusConnection& connection) const;

    QPointer<QDBusVirtualObject> m_adaptor;
};

} // namespace vocapel
