#pragma once

#include "Services/KeyEventPosting.h"
#include "platform/KeyEventBackend.h"

namespace vocapel {

// Command-V and Command-C (Control on Linux) to the focused application, through the
// platform's key-event backend.
class CGKeyEventPoster final : public KeyEventPosting {
public:
    explicit CGKeyEventPoster(KeyEventBackend& backend);

    // Trusted when the platform lets this program post keystrokes at all.
    bool isTrusted() const override;
    void postPaste() override;
    void postCopy() override;

private:
    void post(CommandKey key);

    KeyEventBackend& m_backend;
};

} // namespace vocapel
