#pragma once

#include "Dictation/KeyEventPosting.h"
#include "platform/KeyEventBackend.h"

namespace vocapel {

class AppLogger;

// Command-V and Command-C (Control on Linux) to the focused application, through the
// platform's key-event backend; on Linux it stands in for Core Graphics' event posting.
// A keystroke that could not be posted is logged when there is a logger.
class KeyEventPoster final : public KeyEventPosting {
public:
    explicit KeyEventPoster(KeyEventBackend& backend, AppLogger* logger = nullptr);

    // Trusted when the platform lets this program post keystrokes at all.
    bool isTrusted() const override;
    void postPaste() override;
    void postCopy() override;

private:
    void post(CommandKey key);

    KeyEventBackend& m_backend;
    AppLogger* m_logger;
};

} // namespace vocapel
