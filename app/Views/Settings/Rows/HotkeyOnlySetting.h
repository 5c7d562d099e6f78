#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"
#include "State/MainThreadTimer.h"

#include <QWidget>

namespace vocapel {

class AppState;
class HotkeyRowControls;

// A hotkey field and nothing else, on one line: the label in the 230-point column, then
// the editor, whose feedback is cut to that line (the default notice still wraps).
class HotkeyOnlySetting final : public QWidget {
    Q_OBJECT

public:
    HotkeyOnlySetting(AppState& state, const QString& label, HotkeyCaptureTarget target,
        QWidget* parent = nullptr, Timer timer = mainThreadTimer);

    HotkeyRowControls* controls() const { return m_controls; }

private:
    HotkeyRowControls* m_controls;
};

} // namespace vocapel
