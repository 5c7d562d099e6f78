#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Settings/AppConfig.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class HotkeyCaptureKeyFilter;
class SettingsSaveControls;

// The main window's settings page: the "設定" header with the save controls, then the
// seven cards. The first (API keys) and last (system) act at once; the five between edit
// the draft and carry their own save bar. While shown, the page feeds this program's key
// events to a key capture the keyboard grab cannot take, and it starts the capture another
// page asked for.
class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(AppState& state, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Every copy of the save controls: the header's first, then the five save bars.
    const QList<SettingsSaveControls*>& saveControls() const { return m_saveControls; }
    // The widget of a hotkey field's row, or the card that holds the hotkey fields while
    // that row is not there.
    QWidget* rowFor(HotkeyCaptureTarget target) const;
    // The property by which a row names its field.
    static const char* targetProperty();
    static QString targetName(HotkeyCaptureTarget target);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* settingsSection(const QString& title, const QString& bodyName);
    void takeCaptureResult();
    void followConfig();
    void followApplicationState(Qt::ApplicationState state);
    // Starts the run for the pending field after the rows are laid out; a newer run or
    // the page leaving the screen cancels it.
    void schedulePendingCapture();
    void runPendingCapture(quint64 run);
    void scrollToCentre(QWidget* row);
    void installKeyFilter();
    void removeKeyFilter();

    QPointer<AppState> m_state;
    QList<SettingsSaveControls*> m_saveControls;
    QWidget* m_hotkeyCard = nullptr;
    HotkeyCaptureKeyFilter* m_keyFilter = nullptr;
    AppConfig m_shownConfig;
    quint64 m_pendingRun = 0;
};

} // namespace vocapel
