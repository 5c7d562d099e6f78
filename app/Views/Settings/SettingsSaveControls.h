#pragma once

#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class MumoButton;
class MumoText;

// The unsaved-changes notice and the "保存" button, shown in the settings page's header
// and in each draft card's save bar, every copy following the same state: the notice
// while the draft differs from the configuration, the button disabled while a key capture
// runs.
class SettingsSaveControls final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSaveControls(AppState& state, QWidget* parent = nullptr);

    MumoText* notice() const { return m_notice; }
    MumoButton* saveButton() const { return m_save; }

private:
    void follow();

    QPointer<AppState> m_state;
    MumoText* m_notice;
    MumoButton* m_save;
};

} // namespace vocapel
