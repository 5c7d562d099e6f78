#include "Shell/Settings/SettingsSavePolicy.h"

#include "Dictation/AudioRetentionPolicy.h"
#include "Dictation/PromptBuilder.h"
#include "Dictation/RecordingStyle.h"
#include "Foundation/TextSupport.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/HotkeySpec.h"
#include "Providers/ModelCatalog.h"
#include "Settings/AppearanceMode.h"
#include "Settings/BarPositionMode.h"
#include "Settings/CrashReportPolicy.h"
#include "Settings/DictateStyle.h"
#include "Settings/ScreenshotFilename.h"
#include "Settings/ScreenshotFormat.h"
#include "Settings/ThemeCatalog.h"

#include <QJsonValue>

namespace vocapel::SettingsSavePolicy {
namespace {

constexpr qint64 minimumSeconds = 10;

// Exact raw text of a case, else `otherwise`.
template <typename E> QString exactly(const QString& text, E otherwise)
{
    return toString(fromString<E>(text).value_or(otherwise));
}

// An optional hotkey: empty stays empty, anything else must parse.
QString optionalHotkey(const QString& text)
{
    return text.isEmpty() ? QString() : HotkeySpec::parse(text).normalized;
}

QString modelField(const QString& text, ModelUse use)
{
    const ModelSelection selection = ModelCatalog::selection(text, use);
    return selection.preset ? selection.preset->id : QStringLiteral("default");
}

} // namespace

qint64 maxSeconds(const QString& typed, qint64 saved)
{
    const qint64 value = TextSupport::parseTypedInteger(typed).value_or(saved);
    return value <= minimumSeconds ? minimumSeconds : value;
}

QString keptSecondsNotice(const QString& typed, qint64 saved)
{
    if (TextSupport::parseTypedInteger(typed))
        return QString();
    const QString kept = QString::number(maxSeconds(typed, saved));
    return TextSupport::trimmedView(typed).isEmpty()
        ? QStringLiteral("空欄のため、%1 秒のままにしました").arg(kept)
        : QStringLiteral("整数として読めないため、%1 秒のままにしました").arg(kept);
}

AppConfig nextConfig(const DesktopSettingsDraft& desktop, const AppConfig& current,
    const SettingsDraftValidation::ShortcutLookup& symbolicMatch)
{
    const SettingsDraft& draft = desktop.draft;
    const QString hotkey = HotkeySpec::parse(draft.hotkey).normalized;
    const QString editHotkey = HotkeySpec::parse(draft.editHotkey).normalized;

    const AppConfig& previous = current;
    AppConfig next = current;
    next.sounds = draft.sounds;
    next.soundVolumes = desktop.soundVolumes;
    next.billingGuidanceDismissed = desktop.billingGuidanceDismissed;
    next.unknown.insert(QStringLiteral("failure_dialog"), QJsonValue(desktop.failureDialog));
    next.hotkey = hotkey;
    next.editHotkey = editHotkey;

    next.filePageHotkey = optionalHotkey(draft.filePageHotkey);
    next.launcherHotkey = optionalHotkey(draft.launcherHotkey);
    next.screenshotHotkey = optionalHotkey(draft.screenshotHotkey);

    QList<CustomPromptConfig> promptSlots = CustomPromptConfig::normalized(draft.customPrompts);
    for (CustomPromptConfig& slot : promptSlots) {
        slot.hotkey = optionalHotkey(slot.hotkey);
        slot.prompt = PromptBuilder::storedCustomInstruction(slot.prompt);
    }
    next.customPrompts = promptSlots;

    next.maxSeconds = maxSeconds(draft.maxSeconds, current.maxSeconds);
    next.inputDevice = draft.inputDevice;
    next.recordStyle = exactly(draft.recordStyle, RecordingStyle::toggle);
    next.muteWhileRecording = draft.muteWhileRecording;
    next.crashReportPolicy = CrashReportPolicy::normalized(draft.crashReportPolicy);
    next.theme = ThemeCatalog::normalized(current.theme);
    next.appearance = exactly(current.appearance, AppearanceMode::system);
    next.showMainWindowOnStart = draft.showMainWindowOnStart;
    next.copyToClipboard = draft.copyToClipboard;
    next.barPosition = exactly(draft.barPosition, BarPositionMode::remember);
    next.audioRetention = exactly(draft.audioRetention, AudioRetentionPolicy::failed);
    next.dictateStyle = exactly(draft.dictateStyle, DictateStyle::formal);
    next.model = modelField(draft.model, ModelUse::dictate);
    next.editModel = modelField(draft.editModel, ModelUse::edit);
    QStringList customModels = AppConfig::normalizedCustomModels(draft.customModels);
    for (QString& model : customModels)
        model = modelField(model, ModelUse::custom);
    next.customModels = customModels;
    next.fileModel = modelField(draft.fileModel, ModelUse::file);
    // A screenshot always goes somewhere.
    next.screenshotToClipboard = draft.screenshotToClipboard || !draft.screenshotToDesktop;
    next.screenshotToDesktop = draft.screenshotToDesktop;
    next.screenshotFormat = exactly(draft.screenshotFormat, ScreenshotFormat::png);
    next.screenshotShowEditPopup = draft.screenshotShowEditPopup;
    next.screenshotFilenameTemplate
        = ScreenshotFilename::normalizedTemplate(draft.screenshotFilenameTemplate);

    const QList<HotkeyAssignment> assignments = HotkeyAssignmentValidator::assignments(next);
    SettingsDraftValidation::validate(assignments, previous, symbolicMatch);
    return next;
}

QString savedNotice(const AppConfig& saved)
{
    return QStringLiteral("保存しました。音声入力 [") + HotkeyDisplayText::of(saved.hotkey)
        + QStringLiteral("] ／ 選択編集 [") + HotkeyDisplayText::of(saved.editHotkey)
        + QStringLiteral("]");
}

} // namespace vocapel::SettingsSavePolicy
