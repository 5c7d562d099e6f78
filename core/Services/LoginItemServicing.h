#pragma once

namespace vocapel {

// Starts the program when the user logs in.
class LoginItemServicing {
public:
    virtual ~LoginItemServicing() = default;
};

} // namespace vocapel
