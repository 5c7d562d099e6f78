#pragma once

#include "Dictation/KeyEventPosting.h"
#include "fakes/PasteEventLog.h"

#include <functional>

namespace vocapel::test {

// Logs "paste" and "copy". `onCopy` plays the focused application answering the copy
// keystroke.
class FakeKeyEventPoster final : public KeyEventPosting {
public:
    explicit FakeKeyEventPoster(PasteEventLog& log)
        : m_log(log)
    {
    }

    bool isTrusted() const override { return trusted; }
    void postPaste() override { m_log.add(QStringLiteral("paste")); }
    void postCopy() override
    {
        m_log.add(QStringLiteral("copy"));
        if (onCopy)
            onCopy();
    }

    bool trusted = true;
    std::function<void()> onCopy;

private:
    PasteEventLog& m_log;
};

} // namespace vocapel::test
