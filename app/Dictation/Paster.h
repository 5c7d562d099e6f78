#pragma once

#include "Dictation/KeyEventPosting.h"
#include "Dictation/PasteboardProtocol.h"
#include "Dictation/Pasting.h"

#include <QObject>
#include <chrono>
#include <memory>

namespace vocapel {

struct PasterDelays {
    // Between writing the clipboard and posting the paste keystroke.
    std::chrono::milliseconds paste{50};
    // Between posting the paste keystroke and putting the previous text back.
    std::chrono::milliseconds restore{500};
    // Between posting the copy keystroke and reading the clipboard.
    std::chrono::milliseconds capture{250};
};

// Pastes by putting the text on the clipboard and posting the paste keystroke; captures
// the selection by posting the copy keystroke and reading the clipboard. Every wait is a
// timer, so the event loop keeps running: on X11 the target application fetches the
// clipboard from this process while it waits.
class Paster final : public QObject, public Pasting {
public:
    using Delays = PasterDelays;

    // The application uses the default delays; tests may shorten them.
    Paster(std::unique_ptr<PasteboardProtocol> pasteboard,
        std::unique_ptr<KeyEventPosting> keyEvents, Delays delays = Delays(),
        QObject* parent = nullptr);

    const Delays& delays() const { return m_delays; }

    // Clears the clipboard first: whatever it held before is lost.
    void captureSelection(std::function<void(QString)> done) override;
    void copy(const QString& text) override;
    // With `restoreClipboard`, the previous plain text is written back `delays().restore`
    // after the keystroke, whatever the clipboard holds by then. Without keystroke permission the
    // result is copiedOnly and the text stays on the clipboard.
    void paste(
        const QString& text, bool restoreClipboard, std::function<void(PasteResult)> done) override;

    // Whether a write-back of the previous clipboard text is still to come.
    bool restorePending() const { return m_pendingRestores > 0; }

private:
    void replaceClipboard(const QString& text);

    std::unique_ptr<PasteboardProtocol> m_pasteboard;
    std::unique_ptr<KeyEventPosting> m_keyEvents;
    Delays m_delays;
    int m_pendingRestores = 0;
};

} // namespace vocapel
