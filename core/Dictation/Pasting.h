#pragma once

#include <QString>
#include <functional>

namespace vocapel {

// Stored nowhere; order as declared.
enum class PasteResult {
    pasted, // on the clipboard and the paste keystroke was posted
    copiedOnly, // on the clipboard, no keystroke posted
};

// The paste service. The asynchronous operations report through `done` on the main
// thread and never block it; `done` runs from the event loop, never before the call
// returns.
class Pasting {
public:
    virtual ~Pasting() = default;

    // The text selected in the frontmost application, or "".
    virtual void captureSelection(std::function<void(QString)> done) = 0;
    // Replaces the clipboard with the text; nothing is pasted.
    virtual void copy(const QString& text) = 0;
    // Puts the text on the clipboard and pastes it at the focused text cursor; with
    // `restoreClipboard` the previous plain text is written back afterwards.
    virtual void paste(
        const QString& text, bool restoreClipboard, std::function<void(PasteResult)> done)
        = 0;
};

} // namespace vocapel
