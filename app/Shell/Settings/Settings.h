#pragma once

#include "State/Published.h"

#include "Dictation/PromptPreviewBuilder.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Settings/AppConfig.h"
#include "Settings/SoundEvent.h"
#include "Shell/Screenshot/ScreenshotTargets.h"
#include "Shell/Settings/DesktopSettingsDraft.h"
#include "Shell/Settings/PromptSheetTargets.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace vocapel {

class AppState;

// The settings page's draft: the configuration as the page shows and edits it until the
// user saves, and the save that turns it back into the configuration. Main thread only.
class Settings final : public QObject {
    Q_OBJECT

public:
    // Without a state the object only keeps and follows the draft.
    explicit Settings(QObject* parent = nullptr);
    // `state`: the configuration, the store, the hotkeys and the notices of the save.
    Settings(AppState& state, QObject* parent);

    // The configuration went from `previous` to `current`: each field of the draft that the
    // change altered takes its new value and every other unsaved edit stays, so a theme
    // chosen on another page or a choice stored by a prompt never throws away what the user
    // typed. A change of nothing the draft shows leaves it alone.
    void followConfig(const AppConfig& previous, const AppConfig& current);
    // Replaces the draft, unsaved edits included, by one built from the configuration (after
    // the page's own save).
    void loadSettingsDraft();
    // Applies `change` to a copy of the draft and publishes it.
    void editDraft(const std::function<void(DesktopSettingsDraft&)>& change);

    // The draft's text of a hotkey field; empty for a slot the draft does not have.
    QString draftValue(HotkeyCaptureTarget target) const;
    // Writes a hotkey field of the draft; a slot the draft does not have is left alone.
    void assign(const QString& value, HotkeyCaptureTarget target);

    // Whether any hotkey field of the draft is the fn key alone or with others.
    bool draftHasFn() const;
    // Writes the instruction of a custom slot into the draft; a slot the draft does not
    // have is left alone.
    void setCustomPrompt(int index, const QString& prompt);
    // The prompt of `kind` as it would be sent now, with the stored dictionary and learned
    // examples (not the draft's), under a new id.
    PromptPreviewTarget promptPreview(PromptPreviewKind kind) const;

    // ---- Sound card ----
    // The event's sound in the draft (its default while none is chosen); empty: silent.
    QString soundSelection(SoundEvent event) const;
    // Chooses the event's sound in the draft (an unknown id becomes the event's default)
    // and plays it, unless it is silence or the sound that was already chosen.
    void setSoundSelection(SoundEvent event, const QString& name);
    void setSoundVolume(SoundEvent event, double volume);
    // Plays the event's draft sound at its draft volume; nothing for a silent event. The
    // configured sounds stay as they are until the save.
    void previewDraftSound(SoundEvent event);

    // ---- Screenshot card ----
    // Checks or unchecks a destination; unchecking the only one left is refused.
    void setScreenshotTarget(ScreenshotTarget target, bool on);

    // ---- Recording card ----
    // The retention note, naming the folder the recordings are kept in; empty without a
    // state.
    QString retentionNote() const;

    // Stores the draft: nothing while a key capture runs; otherwise the keys are
    // registered and the configuration written together or not at all, and exactly one
    // notice tells how it went. The draft itself follows the stored configuration. True
    // when the configuration was stored.
    bool save();

    VOCAPEL_PUBLISHED_SETTABLE(DesktopSettingsDraft, settingsDraft, setSettingsDraft){
        AppConfig::defaults()};
    // What the seconds row says after a save that could not read its text and kept the
    // saved value; empty otherwise, and again once the row's text changes.
    VOCAPEL_PUBLISHED(QString, maxSecondsNotice, setMaxSecondsNotice);

private:
    // Registers the keys of `previous` again after a failed save; a failure here is
    // not the one the user is told about.
    void restoreHotkeys(const AppConfig& previous);
    // Drops the seconds notice once the row no longer shows the text it was about.
    void followMaxSecondsText();

    QPointer<AppState> m_state;
};

} // namespace vocapel
