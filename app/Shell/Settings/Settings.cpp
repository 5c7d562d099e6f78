#include "Settings.h"

#include "Audio/SoundPlaying.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/FileError.h"
#include "Hotkeys/Fn/FnHotkeyGuidance.h"
#include "Hotkeys/Hotkeys.h"
#include "Shell/Settings/RecordingCardPolicy.h"
#include "Shell/Settings/ScreenshotCardPolicy.h"
#include "Shell/Settings/SettingsSavePolicy.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QDir>

namespace vocapel {
namespace {

// The draft text of a field; none for a slot the draft does not have.
QString* draftField(SettingsDraft& draft, HotkeyCaptureTarget target)
{
    using Kind = HotkeyCaptureTarget::Kind;
    switch (target.kind) {
    case Kind::dictate:
        return &draft.hotkey;
    case Kind::edit:
        return &draft.editHotkey;
    case Kind::filePage:
        return &draft.filePageHotkey;
    case Kind::launcher:
        return &draft.launcherHotkey;
    case Kind::screenshot:
        return &draft.screenshotHotkey;
    case Kind::custom:
        if (target.slot < 0 || target.slot >= draft.customPrompts.size())
            return nullptr;
        return &draft.customPrompts[target.slot].hotkey;
    }
    return nullptr;
}

} // namespace

Settings::Settings(QObject* parent)
    : QObject(parent)
{
    connect(this, &Settings::settingsDraftChanged, this, &Settings::followMaxSecondsText);
}

Settings::Settings(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(&state)
{
    connect(this, &Settings::settingsDraftChanged, this, &Settings::followMaxSecondsText);
}

void Settings::followMaxSecondsText()
{
    if (!m_maxSecondsNotice.isEmpty() && m_state
        && settingsDraft().draft.maxSeconds != QString::number(m_state->config().maxSeconds))
        setMaxSecondsNotice(QString());
}

void Settings::followConfig(const AppConfig& previous, const AppConfig& current)
{
    setSettingsDraft(settingsDraft().followingChange(previous, current));
}

void Settings::loadSettingsDraft()
{
    if (m_state)
        setSettingsDraft(DesktopSettingsDraft(m_state->config()));
}

void Settings::editDraft(const std::function<void(DesktopSettingsDraft&)>& change)
{
    DesktopSettingsDraft draft = settingsDraft();
    change(draft);
    setSettingsDraft(draft);
}

QString Settings::soundSelection(SoundEvent event) const
{
    return settingsDraft().draft.sounds.get(event);
}

void Settings::setSoundSelection(SoundEvent event, const QString& name)
{
    const QString before = soundSelection(event);
    editDraft([&](DesktopSettingsDraft& draft) { draft.draft.sounds.set(event, name); });
    if (!name.isEmpty() && name != before)
        previewDraftSound(event);
}

void Settings::setSoundVolume(SoundEvent event, double volume)
{
    editDraft([&](DesktopSettingsDraft& draft) { draft.soundVolumes.set(event, volume); });
}

void Settings::previewDraftSound(SoundEvent event)
{
    const QString name = soundSelection(event);
    if (name.isEmpty() || !m_state)
        return;
    m_state->sound().preview(name, settingsDraft().soundVolumes.get(event));
}

void Settings::setScreenshotTarget(ScreenshotTarget target, bool on)
{
    editDraft([&](DesktopSettingsDraft& draft) {
        ScreenshotCardPolicy::setTarget(draft.draft, target, on);
    });
}

QString Settings::retentionNote() const
{
    if (!m_state)
        return QString();
    return RecordingCardPolicy::retentionNote(
        m_state->store().directory() + QStringLiteral("/recordings"), QDir::homePath());
}

QString Settings::draftValue(HotkeyCaptureTarget target) const
{
    DesktopSettingsDraft draft = settingsDraft();
    const QString* field = draftField(draft.draft, target);
    return field ? *field : QString();
}

void Settings::assign(const QString& value, HotkeyCaptureTarget target)
{
    DesktopSettingsDraft draft = settingsDraft();
    QString* field = draftField(draft.draft, target);
    if (!field)
        return;
    *field = value;
    setSettingsDraft(draft);
}

bool Settings::draftHasFn() const
{
    const SettingsDraft& draft = settingsDraft().draft;
    QList<QString> texts{draft.hotkey, draft.editHotkey, draft.filePageHotkey, draft.launcherHotkey,
        draft.screenshotHotkey};
    for (const CustomPromptConfig& slot : draft.customPrompts)
        texts.append(slot.hotkey);
    return FnHotkeyGuidance::hasFn(texts);
}

void Settings::setCustomPrompt(int index, const QString& prompt)
{
    DesktopSettingsDraft draft = settingsDraft();
    if (index < 0 || index >= draft.draft.customPrompts.size())
        return;
    draft.draft.customPrompts[index].prompt = prompt;
    setSettingsDraft(draft);
}

PromptPreviewTarget Settings::promptPreview(PromptPreviewKind kind) const
{
    PromptPreviewTarget target;
    target.id = QUuid::createUuid();
    target.kind = kind;
    if (!m_state) {
        target.prompt = PromptPreviewBuilder::build(kind, {}, QString());
        return target;
    }
    DataStore& store = m_state->store();
    const QList<DictionaryEntry> dictionary = store.loadDictionary();
    const QString examples
        = store.loadExamples(DataStore::promptExamplePairs, DataStore::promptExampleCharacters);
    target.prompt = PromptPreviewBuilder::build(kind, dictionary, examples);
    return target;
}

bool Settings::save()
{
    if (!m_state)
        return false;
    AppState& state = *m_state;
    Hotkeys& hotkeys = state.hotkeys();
    if (hotkeys.hotkeyCaptureTarget())
        return false;

    const DesktopSettingsDraft draft = settingsDraft();
    const AppConfig previous = state.config();
    AppConfig next;
    try {
        next = SettingsSavePolicy::nextConfig(draft, previous,
            [&hotkeys](const HotkeySpec& spec) { return hotkeys.systemShortcut(spec); });
    } catch (const std::exception& error) {
        state.shell().showErrorNotice(ErrorDescription::of(error));
        return false;
    }

    try {
        hotkeys.registerHotkeys(next, true);
    } catch (const std::exception& error) {
        restoreHotkeys(previous);
        state.shell().showErrorNotice(ErrorDescription::of(error));
        return false;
    }
    try {
        state.store().saveConfig(next);
    } catch (const std::exception& error) {
        const auto* fileError = dynamic_cast<const FileError*>(&error);
        state.logger().log(QStringLiteral("settings: save FAILED: ")
            + (fileError ? fileError->logDescription()
                         : QStringLiteral("the configuration could not be written")));
        restoreHotkeys(previous);
        state.shell().showErrorNotice(ErrorDescription::of(error));
        return false;
    }

    const QString secondsNotice
        = SettingsSavePolicy::keptSecondsNotice(draft.draft.maxSeconds, previous.maxSeconds);
    state.setConfig(next);
    // Every field shows what was stored, also where the save normalised a value back to
    // the stored one and the configuration did not change ("abc" seconds keep the saved
    // number): the page then holds no unsaved change. The seconds row then says why it
    // shows the old number.
    loadSettingsDraft();
    setMaxSecondsNotice(secondsNotice);
    state.shell().applyAppearance(nullptr);
    state.shell().applyTheme();
    state.shell().showInfoNotice(SettingsSavePolicy::savedNotice(state.config()));
    return true;
}

void Settings::restoreHotkeys(const AppConfig& previous)
{
    try {
        m_state->hotkeys().registerHotkeys(previous, false);
    } catch (const std::exception&) {
    }
}

} // namespace vocapel
