#pragma once

#include "Dictation/PromptPreviewBuilder.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Shell/Settings/PromptSheetTargets.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QDialog;

namespace vocapel {

class AppState;
class CustomPromptEditorSheet;
class GeneralSettingsCard;
class HTTPSession;
class HotkeyCaptureKeyFilter;
class HotkeySettingsCard;
class PromptPreviewSheet;
class RecordingSettingsCard;
class ScreenshotSettingsCard;
class SettingsSaveControls;
class SoundSettingsCard;

// The main window's settings page: the "設定" header with the save controls, then the
// seven cards. The first (API keys) and last (system) act at once; the five between edit
// the draft and carry their own save bar. While shown, the page feeds this program's key
// events to a key capture the keyboard grab cannot take, and it starts the capture another
// page asked for.
class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    // `session`: the program's HTTP session, for the error report of the general card.
    explicit SettingsPage(
        AppState& state, QWidget* parent = nullptr, std::shared_ptr<HTTPSession> session = {});
    ~SettingsPage() override;

    // Every copy of the save controls: the header's first, then the five save bars.
    const QList<SettingsSaveControls*>& saveControls() const { return m_saveControls; }
    // The widget of a hotkey field's row, or the card that holds the hotkey fields while
    // that row is not there.
    QWidget* rowFor(HotkeyCaptureTarget target) const;
    HotkeySettingsCard* hotkeySettingsCard() const { return m_hotkeySettings; }
    ScreenshotSettingsCard* screenshotSettingsCard() const { return m_screenshotSettings; }
    SoundSettingsCard* soundSettingsCard() const { return m_soundSettings; }
    RecordingSettingsCard* recordingSettingsCard() const { return m_recordingSettings; }
    GeneralSettingsCard* generalSettingsCard() const { return m_generalSettings; }
    // Builds the prompt of `kind` from what is stored now and shows it in a new sheet.
    void showPrompt(PromptPreviewKind kind);
    // Opens the instruction editor of a custom slot; "OK" writes the slot's prompt in the
    // draft.
    void editPrompt(const CustomPromptEditorTarget& target);
    // The open sheets; none while closed.
    PromptPreviewSheet* promptPreviewSheet() const;
    CustomPromptEditorSheet* promptEditorSheet() const;
    // The property by which a row names its field.
    static const char* targetProperty();
    static QString targetName(HotkeyCaptureTarget target);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // `body`: the card's rows, taken by the card.
    QWidget* settingsSection(const QString& title, const QString& bodyName, QWidget* body);
    // Shows a sheet modal over the page's window, in that window's appearance.
    void presentSheet(QDialog* sheet);
    void closeSheets();
    void takeCaptureResult();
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
    HotkeySettingsCard* m_hotkeySettings = nullptr;
    ScreenshotSettingsCard* m_screenshotSettings = nullptr;
    SoundSettingsCard* m_soundSettings = nullptr;
    RecordingSettingsCard* m_recordingSettings = nullptr;
    GeneralSettingsCard* m_generalSettings = nullptr;
    QPointer<PromptPreviewSheet> m_promptPreview;
    QPointer<CustomPromptEditorSheet> m_promptEditor;
    HotkeyCaptureKeyFilter* m_keyFilter = nullptr;
    quint64 m_pendingRun = 0;
};

} // namespace vocapel
