#pragma once

#include <QObject>
#include <optional>

class QKeyEvent;

namespace vocapel {

class Hotkeys;

// The key capture's fallback when the keyboard grab cannot run: installed on the
// application, it hands this program's own key events to the capture while one runs and
// swallows what the capture takes. A modifier key is a change of the held modifiers, any
// other key a press. The shortcut check that precedes a press is claimed as well, so no
// menu shortcut fires for a key the capture takes.
class HotkeyCaptureKeyFilter final : public QObject {
    Q_OBJECT

public:
    explicit HotkeyCaptureKeyFilter(Hotkeys& hotkeys, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One key event as it travels from the window to the focused control and up through
    // its parents.
    struct Identity {
        bool press = true;
        int key = 0;
        quint32 scanCode = 0;
        int modifiers = 0;
        quint64 timestamp = 0;
        bool autoRepeat = false;
        bool operator==(const Identity&) const = default;
    };
    bool handle(const QKeyEvent& event);

    Hotkeys& m_hotkeys;
    // The last event the capture let pass, so that each event reaches it once.
    std::optional<Identity> m_passedOn;
};

} // namespace vocapel
