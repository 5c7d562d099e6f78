#pragma once

namespace vocapel {

// The state of the start-at-login item.
enum class LoginItemServiceStatus { notRegistered, enabled };

} // namespace vocapel
