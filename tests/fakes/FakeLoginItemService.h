#pragma once

#include "Foundation/FileError.h"
#include "Shell/LoginItemServicing.h"

#include <QStringList>

namespace vocapel::test {

// A login item in memory: registering enables it, unregistering removes it. Records the
// calls; `failure` makes both throw a file error and leaves the status as it was.
class FakeLoginItemService final : public LoginItemServicing {
public:
    LoginItemServiceStatus status() override
    {
        calls.append(QStringLiteral("status"));
        return current;
    }
    void registerItem() override
    {
        calls.append(QStringLiteral("register"));
        throwIfFailing();
        current = LoginItemServiceStatus::enabled;
    }
    void unregisterItem() override
    {
        calls.append(QStringLiteral("unregister"));
        throwIfFailing();
        current = LoginItemServiceStatus::notRegistered;
    }

    LoginItemServiceStatus current = LoginItemServiceStatus::notRegistered;
    bool failure = false;
    QStringList calls;

private:
    void throwIfFailing() const
    {
        if (failure)
            throw FileError(FileError::Kind::writeFailed, QStringLiteral("/autostart"),
                QStringLiteral("Permission denied"));
    }
};

} // namespace vocapel::test
