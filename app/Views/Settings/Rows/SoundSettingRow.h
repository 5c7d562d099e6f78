#pragma once

#include "Settings/SoundEvent.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QSlider;

namespace vocapel {

class AppState;
class MumoButton;
class SymbolIcon;

// One event of the sound card: its title, the menu of "なし" and the built-in sounds, the
// volume slider that plays the sound when let go, and "試聴". Slider and button rest while
// the event is silent. Everything reads and writes the settings draft.
class SoundSettingRow final : public QWidget {
    Q_OBJECT

public:
    SoundSettingRow(AppState& state, SoundEvent event, QWidget* parent = nullptr);

    SoundEvent event() const { return m_event; }
    QComboBox* menu() const { return m_menu; }
    QSlider* volume() const { return m_volume; }
    SymbolIcon* speaker() const { return m_speaker; }
    MumoButton* previewButton() const { return m_preview; }

    // Shows what the draft holds now.
    void refresh();

    // The slider's steps: hundredths, as the volumes are stored.
    static constexpr int volumeSteps = 100;

private:
    QPointer<AppState> m_state;
    SoundEvent m_event;
    QComboBox* m_menu = nullptr;
    SymbolIcon* m_speaker = nullptr;
    QSlider* m_volume = nullptr;
    MumoButton* m_preview = nullptr;
};

} // namespace vocapel
