#pragma once

#include "platform/GlobalMouseMonitor.h"

#include <QMap>

namespace vocapel::test {

// Presses arrive when the test calls press().
class FakeGlobalMouseMonitor final : public GlobalMouseMonitor {
public:
    std::optional<Handle> addPressHandler(Handler handler) override
    {
        handlers.insert(nextHandle, std::move(handler));
        return nextHandle++;
    }
    void removePressHandler(Handle handle) override { handlers.remove(handle); }

    void press()
    {
        const QList<Handler> current = handlers.values();
        for (const Handler& handler : current)
            handler();
    }

    QMap<Handle, Handler> handlers;

private:
    Handle nextHandle = 1;
};

} // namespace vocapel::test
