#pragma once

#include "platform/DesktopSettingsPanels.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace vocapel {

class AppState;
class MumoText;

// The settings page's last card: whether the microphone, keystroke sending and screen
// capture are allowed, read-only, each with a button to the desktop's settings page for it
// where the desktop has one, and otherwise a note on where to look. The accessibility
// warning shows only while keystrokes cannot be sent.
class SystemSettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit SystemSettingsCard(AppState& state, QWidget* parent = nullptr);

    // What a row says in place of its button when the desktop has no page to open.
    static QString microphoneNote();
    static QString noSettingNote();

private:
    // One row: its status text, and "システム設定を開く" for `panel` or `note`.
    struct Row {
        MumoText* status = nullptr;
        std::optional<DesktopSettingsPanel> panel;
        QPushButton* open = nullptr;
        MumoText* note = nullptr;
    };
    Row addRow(const QString& name, const QString& label, std::optional<DesktopSettingsPanel> panel,
        const QString& note);
    void follow();

    QPointer<AppState> m_state;
    Row m_microphone;
    Row m_accessibility;
    Row m_screenCapture;
    MumoText* m_accessibilityWarning = nullptr;
};

} // namespace vocapel
