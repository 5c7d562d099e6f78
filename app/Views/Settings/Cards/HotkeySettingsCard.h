#pragma once

#include "Dictation/PromptPreviewBuilder.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Shell/Settings/PromptSheetTargets.h"
#include "State/MainThreadTimer.h"
#include "Views/Settings/Rows/DraftBinding.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vocapel {

class AppState;
class CustomHotkeySetting;
class HotkeyCaptureSetting;
class HotkeyOnlySetting;
class HotkeyRowControls;
class MumoButton;
class MumoLinkButton;
class MumoText;
struct SettingsDraft;

// The card "機能ごとの設定": for every feature with a global hotkey, its key and model, with
// the dictation style and model note, the prompt preview of editing and the editors of the
// custom slots, guidance on the fn key and on desktop shortcuts, and the price lists. It
// keeps nothing of its own: every row shows the draft and writes back into it; the keys
// change only through a capture or a reset.
class HotkeySettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit HotkeySettingsCard(
        AppState& state, QWidget* parent = nullptr, Timer timer = mainThreadTimer);

    // Every hotkey editor, in the order the card shows them.
    QList<HotkeyRowControls*> editors() const;
    HotkeyCaptureSetting* dictationRow() const { return m_dictation; }
    HotkeyCaptureSetting* editRow() const { return m_edit; }
    HotkeyCaptureSetting* filePageRow() const { return m_filePage; }
    CustomHotkeySetting* customRow(int index) const { return m_custom.value(index); }
    HotkeyOnlySetting* launcherRow() const { return m_launcher; }
    HotkeyOnlySetting* screenshotRow() const { return m_screenshot; }
    MumoButton* keyboardSettingsButton() const { return m_keyboardSettings; }
    MumoButton* shortcutSettingsButton() const { return m_shortcutSettings; }
    MumoText* clashNote() const { return m_clashNote; }

    // The note under the rows: what the models left at "デフォルト" use with these keys.
    static QString defaultModelNoteText(bool hasOpenAIKey);
    // The note beside "ショートカット設定を開く", and the one that says where the desktop's
    // shortcuts are when this desktop has no settings page to open for them.
    static QString clashNoteText(bool canOpenShortcutSettings);

signals:
    // "プロンプトを見る" of the edit row.
    void promptPreviewRequested(PromptPreviewKind kind);
    // "プロンプト編集" of a custom slot, with the slot's prompt in the draft now.
    void promptEditorRequested(const CustomPromptEditorTarget& target);

private:
    QWidget* buildRows(const Timer& timer);
    // Connects an editor's begin and reset to the capture and the draft.
    void wire(HotkeyRowControls* editor);
    TextBinding draftText(QString SettingsDraft::*field);
    TextBinding customModel(int index);
    void editDraft(const std::function<void(SettingsDraft&)>& change);
    void refresh();
    // Flags each field whose key another field of the draft names too, as the save would
    // refuse it.
    void markSharedKeys();

    QPointer<AppState> m_state;
    HotkeyCaptureSetting* m_dictation = nullptr;
    HotkeyCaptureSetting* m_edit = nullptr;
    QList<CustomHotkeySetting*> m_custom;
    HotkeyCaptureSetting* m_filePage = nullptr;
    HotkeyOnlySetting* m_launcher = nullptr;
    HotkeyOnlySetting* m_screenshot = nullptr;
    MumoText* m_defaultModelNote = nullptr;
    MumoButton* m_keyboardSettings = nullptr;
    MumoButton* m_shortcutSettings = nullptr;
    MumoText* m_clashNote = nullptr;
};

} // namespace vocapel
