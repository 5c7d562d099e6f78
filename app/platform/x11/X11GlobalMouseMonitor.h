#pragma once

#include "platform/GlobalMouseMonitor.h"

#include <QHash>
#include <memory>

class QSocketNotifier;

namespace vocapel {

class X11Connection;

// XInput2 raw button presses on the root window, read on a connection of its own (the
// shared one's reader takes only key events). The connection is opened on the first
// handler and closed with the last, so nothing listens while nobody asks.
class X11GlobalMouseMonitor final : public GlobalMouseMonitor {
public:
    // `displayName`: the display to watch; empty for the one Qt runs on.
    explicit X11GlobalMouseMonitor(QString displayName = {});
    ~X11GlobalMouseMonitor() override;

    std::optional<Handle> addPressHandler(Handler handler) override;
    void removePressHandler(Handle handle) override;

private:
    bool open();
    void close();
    void readEvents();

    QString m_displayName;
    std::unique_ptr<X11Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_opcode = 0;
    QHash<Handle, Handler> m_handlers;
    Handle m_nextHandle = 1;
};

} // namespace vocapel
