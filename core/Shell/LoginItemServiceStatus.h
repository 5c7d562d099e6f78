#pragma once

namespace vocapel {

// The state of the start-at-login item, in the order of the platform's status values 0 to 3.
enum class LoginItemServiceStatus { notRegistered, enabled, requiresApproval, notFound };

// The status of a platform status value; values outside 0 to 3 read as `notFound`.
constexpr LoginItemServiceStatus loginItemServiceStatus(int rawValue)
{
    switch (rawValue) {
    case 0:
        return LoginItemServiceStatus::notRegistered;
    case 1:
        return LoginItemServiceStatus::enabled;
    case 2:
        return LoginItemServiceStatus::requiresApproval;
    default:
        return LoginItemServiceStatus::notFound;
    }
}

} // namespace vocapel
