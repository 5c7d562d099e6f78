#pragma once

#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class MumoText;
class SettingField;
class SettingPicker;
class SettingToggle;

// The card "録音と整形": billing guidance, the longest recording (after a save that could
// not read it, with why it kept the saved value), the recording style, the microphone (an
// unplugged one stays choosable under its last known name), muting while recording and
// which recordings keep their audio, all in the settings draft.
class RecordingSettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit RecordingSettingsCard(AppState& state, QWidget* parent = nullptr);

    SettingToggle* billingGuidance() const { return m_billingGuidance; }
    SettingField* maxSeconds() const { return m_maxSeconds; }
    SettingPicker* recordStyle() const { return m_recordStyle; }
    SettingPicker* microphone() const { return m_microphone; }
    SettingToggle* mute() const { return m_mute; }
    SettingPicker* retention() const { return m_retention; }
    MumoText* retentionNote() const { return m_retentionNote; }

private:
    void refresh();

    QPointer<AppState> m_state;
    SettingToggle* m_billingGuidance = nullptr;
    SettingField* m_maxSeconds = nullptr;
    MumoText* m_maxSecondsNotice = nullptr;
    SettingPicker* m_recordStyle = nullptr;
    SettingPicker* m_microphone = nullptr;
    SettingToggle* m_mute = nullptr;
    SettingPicker* m_retention = nullptr;
    MumoText* m_retentionNote = nullptr;
};

} // namespace vocapel
