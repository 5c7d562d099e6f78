#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class MumoText;
class SoundSettingRow;

// The card "効果音": what the sliders do, then one row per sound event in their order.
class SoundSettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit SoundSettingsCard(AppState& state, QWidget* parent = nullptr);

    const QList<SoundSettingRow*>& rows() const { return m_rows; }
    MumoText* explanation() const { return m_explanation; }

private:
    void refresh();

    QPointer<AppState> m_state;
    MumoText* m_explanation = nullptr;
    QList<SoundSettingRow*> m_rows;
};

} // namespace vocapel
