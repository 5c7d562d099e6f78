#pragma once

#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class MumoText;

// The settings page's last card: whether the microphone, keystroke sending and screen
// capture are allowed, each with a button to the system's privacy settings, read-only.
// The accessibility warning shows only while keystrokes cannot be sent.
class SystemSettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit SystemSettingsCard(AppState& state, QWidget* parent = nullptr);

private:
    MumoText* addRow(const QString& name, const QString& label, const QString& settingsLink);
    void follow();

    QPointer<AppState> m_state;
    MumoText* m_microphone = nullptr;
    MumoText* m_accessibility = nullptr;
    MumoText* m_screenCapture = nullptr;
    MumoText* m_accessibilityWarning = nullptr;
};

} // namespace vocapel
