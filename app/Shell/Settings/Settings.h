#pragma once

#include "State/Published.h"

#include "Dictation/PromptPreviewBuilder.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Settings/AppConfig.h"
#include "Shell/Settings/DesktopSettingsDraft.h"
#include "Shell/Settings/PromptSheetTargets.h"

#include <QObject>
#include <QPointer>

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

    // The configuration went from `previous` to `current`: the draft is replaced only when
    // something the settings page shows changed, so a configuration saved by another
    // feature does not throw away the user's edits.
    void followConfig(const AppConfig& previous, const AppConfig& current);
    // Replaces the draft, unsaved edits included, by one built from the configuration.
    void loadSettingsDraft();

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

    // Stores the draft: nothing while a key capture runs; otherwise the keys are
    // registered and the configuration written together or not at all, and exactly one
    // notice tells how it went. The draft itself follows the stored configuration.
    void save();

    VOCAPEL_PUBLISHED_SETTABLE(DesktopSettingsDraft, settingsDraft, setSettingsDraft){
        AppConfig::defaults()};

private:
    // Registers the keys of `previous` again after a failed save; a failure here is
    // not the one the user is told about.
    void restoreHotkeys(const AppConfig& previous);

    QPointer<AppState> m_state;
};

} // namespace vocapel
