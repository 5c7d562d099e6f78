#pragma once

#include "Hotkeys/ActivityChecking.h"

namespace vocapel::test {

// Whether the program is active, as a flag the test sets.
class FakeActivity final : public ActivityChecking {
public:
    bool isApplicationActive(bool) const override { return active; }

    bool active = true;
};

} // namespace vocapel::test
