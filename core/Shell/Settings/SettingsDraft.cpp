#include "SettingsDraft.h"

#include "Settings/CrashReportPolicy.h"
#include "Settings/ThemeCatalog.h"

namespace vocapel {
namespace {

QString appearanceText(const QString& text)
{
    if (text == u"light" || text == u"dark")
        return text;
    return QStringLiteral("system");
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

} // namespace vocapel
