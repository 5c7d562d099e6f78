#include "SettingsDraft.h"

#include "Settings/CrashReportPolicy.h"
#include "Settings/ThemeCatalog.h"
#include "Shell/Settings/DraftFollowing.h"

namespace vocapel {
namespace {

QString appearanceText(const QString& text)
{
    if (text == u"light" || text == u"dark")
        return text;
    return QStringLiteral("system");
}

void followSlot(
    CustomPromptConfig& field, const CustomPromptConfig& before, const CustomPromptConfig& after)
{
    DraftFollowing::follow(field.hotkey, before.hotkey, after.hotkey);
    DraftFollowing::follow(field.prompt, before.prompt, after.prompt);
    DraftFollowing::follow(field.unknown, before.unknown, after.unknown);
}

} // namespace

SettingsDraft::SettingsDraft(const AppConfig& config)
    : sounds(config.sounds)
    , hotkey(config.hotkey)
    , editHotkey(config.editHotkey)
    , filePageHotkey(config.filePageHotkey)
    , launcherHotkey(config.launcherHotkey)
    , screenshotHotkey(config.screenshotHotkey)
    , customPrompts(CustomPromptConfig::normalized(config.customPrompts))
    , maxSeconds(QString::number(config.maxSeconds))
    , inputDevice(config.inputDevice)
    , recordStyle(config.recordStyle)
    , muteWhileRecording(config.muteWhileRecording)
    , crashReportPolicy(CrashReportPolicy::normalized(config.crashReportPolicy))
    , appearance(appearanceText(config.appearance))
    , theme(ThemeCatalog::normalized(config.theme))
    , showMainWindowOnStart(config.showMainWindowOnStart)
    , copyToClipboard(config.copyToClipboard)
    , barPosition(config.barPosition)
    , audioRetention(config.audioRetention)
    , dictateStyle(config.dictateStyle)
    , model(config.model)
    , editModel(config.editModel)
    , customModels(AppConfig::normalizedCustomModels(config.customModels))
    , fileModel(config.fileModel)
    , screenshotToClipboard(config.screenshotToClipboard)
    , screenshotToDesktop(config.screenshotToDesktop)
    , screenshotFormat(config.screenshotFormat)
    , screenshotShowEditPopup(config.screenshotShowEditPopup)
    , screenshotFilenameTemplate(config.screenshotFilenameTemplate)
{
}

bool SettingsDraft::hasUnsavedChanges(const AppConfig& comparedTo) const
{
    return !(*this == SettingsDraft(comparedTo));
}

SettingsDraft SettingsDraft::followingChange(
    const SettingsDraft& before, const SettingsDraft& after) const
{
    SettingsDraft followed = *this;
    const auto take = [&](auto SettingsDraft::*field) {
        DraftFollowing::follow(followed.*field, before.*field, after.*field);
    };
    DraftFollowing::followEvents(followed.sounds, before.sounds, after.sounds);
    take(&SettingsDraft::hotkey);
    take(&SettingsDraft::editHotkey);
    take(&SettingsDraft::filePageHotkey);
    take(&SettingsDraft::launcherHotkey);
    take(&SettingsDraft::screenshotHotkey);
    DraftFollowing::followEach(
        followed.customPrompts, before.customPrompts, after.customPrompts, followSlot);
    take(&SettingsDraft::maxSeconds);
    take(&SettingsDraft::inputDevice);
    take(&SettingsDraft::recordStyle);
    take(&SettingsDraft::muteWhileRecording);
    take(&SettingsDraft::crashReportPolicy);
    take(&SettingsDraft::appearance);
    take(&SettingsDraft::theme);
    take(&SettingsDraft::showMainWindowOnStart);
    take(&SettingsDraft::copyToClipboard);
    take(&SettingsDraft::barPosition);
    take(&SettingsDraft::audioRetention);
    take(&SettingsDraft::dictateStyle);
    take(&SettingsDraft::model);
    take(&SettingsDraft::editModel);
    DraftFollowing::followEach(followed.customModels, before.customModels, after.customModels,
        DraftFollowing::follow<QString>);
    take(&SettingsDraft::fileModel);
    take(&SettingsDraft::screenshotToClipboard);
    take(&SettingsDraft::screenshotToDesktop);
    take(&SettingsDraft::screenshotFormat);
    take(&SettingsDraft::screenshotShowEditPopup);
    take(&SettingsDraft::screenshotFilenameTemplate);
    return followed;
}

} // namespace vocapel
