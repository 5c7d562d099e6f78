#pragma once

#include "Shell/LoginItemServiceStatus.h"

namespace vocapel {

// Starts the program when the user logs in.
class LoginItemServicing {
public:
    virtual ~LoginItemServicing() = default;

    virtual LoginItemServiceStatus status() = 0;
    // Registers or removes the program as a login item; each throws the platform's error.
    // (Named so because `register` is a keyword.)
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;
};

} // namespace vocapel
