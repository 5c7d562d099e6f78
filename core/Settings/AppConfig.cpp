#include "AppConfig.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JsonObjectReader.h"
#include "Settings/CrashReportPolicy.h"
#include "Settings/ScreenshotFilename.h"
#include "Settings/ThemeCatalog.h"
#include "Settings/ZoomPolicy.h"

#include <QJsonArray>
#include <cmath>

namespace vocapel {

using namespace Qt::StringLiterals;
namespace {

// The keys the record reads; every other key goes into `unknown`.
const QStringList& knownKeys()
{
    static const QStringList keys{
        QStringLiteral("billing_guidance_dismissed"),
        QStringLiteral("hotkey"),
        QStringLiteral("edit_hotkey"),
        QStringLiteral("file_page_hotkey"),
        QStringLiteral("launcher_hotkey"),
        QStringLiteral("sounds"),
        QStringLiteral("sound_volumes"),
        QStringLiteral("main_window_size"),
        QStringLiteral("main_window_maximized"),
        QStringLiteral("screenshot_hotkey"),
        QStringLiteral("model"),
        QStringLiteral("edit_model"),
        QStringLiteral("custom_models"),
        QStringLiteral("file_model"),
        QStringLiteral("max_seconds"),
        QStringLiteral("samplerate"),
        QStringLiteral("copy_to_clipboard"),
        QStringLiteral("audio_retention"),
        QStringLiteral("dictate_style"),
        QStringLiteral("free_requests_per_day"),
        QStringLiteral("crash_report_policy"),
        QStringLiteral("ui_scale"),
        QStringLiteral("appearance"),
        QStringLiteral("theme"),
        QStringLiteral("show_main_window_on_start"),
        QStringLiteral("input_device"),
        QStringLiteral("record_style"),
        QStringLiteral("mute_while_recording"),
        QStringLiteral("bar_position"),
        QStringLiteral("bar_origin"),
        QStringLiteral("launcher_position"),
        QStringLiteral("launcher_origin"),
        QStringLiteral("screenshot_to_clipboard"),
        QStringLiteral("screenshot_to_desktop"),
        QStringLiteral("screenshot_format"),
        QStringLiteral("screenshot_show_edit_popup"),
        QStringLiteral("screenshot_filename_template"),
        QStringLiteral("custom_prompts"),
        QStringLiteral("restore_clipboard"),
    };
    return keys;
}

std::optional<StoredWindowSize> windowSize(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue width = object.value(u"width");
    const QJsonValue height = object.value(u"height");
    if (!value.isObject() || !width.isDouble() || !height.isDouble())
        return std::nullopt;
    const StoredWindowSize size{width.toDouble(), height.toDouble()};
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width <= 0
        || size.height <= 0)
        return std::nullopt;
    return size;
}

bool isUsable(const StoredWindowSize& size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0
        && size.height > 0;
}

bool isUsable(const StoredBarOrigin& origin)
{
    return std::isfinite(origin.x) && std::isfinite(origin.y);
}

std::optional<StoredBarOrigin> origin(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue x = object.value(u"x");
    const QJsonValue y = object.value(u"y");
    if (!value.isObject() || !x.isDouble() || !y.isDouble())
        return std::nullopt;
    const StoredBarOrigin point{x.toDouble(), y.toDouble()};
    if (!isUsable(point))
        return std::nullopt;
    return point;
}

QStringList decodeCustomModels(const QJsonValue& value)
{
    QStringList models;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString())
            return {};
        models.append(element.toString());
    }
    return models;
}

QList<CustomPromptConfig> decodeCustomPrompts(const QJsonValue& value)
{
    QList<CustomPromptConfig> slotList;
    for (const QJsonValue element : value.toArray()) {
        const std::optional<CustomPromptConfig> slot = CustomPromptConfig::fromJson(element);
        if (!slot)
            return {};
        slotList.append(*slot);
    }
    return slotList;
}

} // namespace

QString AppConfig::defaultScreenshotFilenameTemplate()
{
    return ScreenshotFilename::defaultTemplate();
}

const AppConfig& AppConfig::defaults()
{
    static const AppConfig config;
    return config;
}

QStringList AppConfig::normalizedCustomModels(QStringList models)
{
    if (models.size() > CustomPromptConfig::slotCount)
        models.resize(CustomPromptConfig::slotCount);
    while (models.size() < CustomPromptConfig::slotCount)
        models.append(QStringLiteral("default"));
    return models;
}

AppConfig AppConfig::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        throw DecodingError(DecodingError::Kind::typeMismatch,
            QStringLiteral("configuration is not a JSON object"));
    const QJsonObject object = value.toObject();
    const JsonObjectReader in(object);
    AppConfig c;

    // The clipboard option first: the current key decides, the legacy key
    // "restore_clipboard" only counts when the current one is absent.
    if (in.has(u"copy_to_clipboard")) {
        const QJsonValue v = in.value(u"copy_to_clipboard");
        c.copyToClipboard = v.isBool() ? v.toBool() : true;
    } else if (in.value(u"restore_clipboard").isBool()) {
        c.copyToClipboard = !in.value(u"restore_clipboard").toBool();
    }

    in.readBool(u"billing_guidance_dismissed", c.billingGuidanceDismissed);
    in.readText(u"hotkey", c.hotkey);
    in.readText(u"edit_hotkey", c.editHotkey);
    in.readText(u"file_page_hotkey", c.filePageHotkey);
    in.readText(u"launcher_hotkey", c.launcherHotkey);
    if (in.has(u"sounds"))
        c.sounds = SoundSettings::fromJson(in.value(u"sounds")).value_or(SoundSettings());
    if (in.has(u"sound_volumes"))
        c.soundVolumes
            = SoundVolumes::fromJson(in.value(u"sound_volumes")).value_or(SoundVolumes());
    c.mainWindowSize = windowSize(in.value(u"main_window_size"));
    in.readBool(u"main_window_maximized", c.mainWindowMaximized);
    in.readText(u"screenshot_hotkey", c.screenshotHotkey);
    in.readText(u"model", c.model);
    in.readText(u"edit_model", c.editModel);
    if (in.has(u"custom_models"))
        c.customModels = normalizedCustomModels(decodeCustomModels(in.value(u"custom_models")));
    in.readText(u"file_model", c.fileModel);
    in.readInteger(u"max_seconds", c.maxSeconds);
    in.readInteger(u"samplerate", c.sampleRate);
    in.readText(u"audio_retention", c.audioRetention);
    c.audioRetention = oneOf(c.audioRetention, {u"none", u"failed", u"all"}, u"failed"_s);
    in.readText(u"dictate_style", c.dictateStyle);
    c.dictateStyle = oneOf(c.dictateStyle, {u"formal", u"light", u"verbatim"}, u"formal"_s);
    in.readInteger(u"free_requests_per_day", c.freeRequestsPerDay);
    in.readText(u"crash_report_policy", c.crashReportPolicy);
    c.crashReportPolicy = CrashReportPolicy::normalized(c.crashReportPolicy);
    if (in.has(u"ui_scale")) {
        const QJsonValue v = in.value(u"ui_scale");
        c.uiScale = ZoomPolicy::normalize(v.isDouble() ? v.toDouble() : 1.0);
    }
    in.readText(u"appearance", c.appearance);
    c.appearance = oneOf(c.appearance, {u"system", u"light", u"dark"}, u"system"_s);
    in.readText(u"theme", c.theme);
    c.theme = ThemeCatalog::normalized(c.theme);
    in.readBool(u"show_main_window_on_start", c.showMainWindowOnStart);
    in.readText(u"input_device", c.inputDevice);
    in.readText(u"record_style", c.recordStyle);
    c.recordStyle = oneOf(c.recordStyle, {u"toggle", u"hold"}, u"toggle"_s);
    in.readBool(u"mute_while_recording", c.muteWhileRecording);
    in.readText(u"bar_position", c.barPosition);
    c.barPosition = oneOf(c.barPosition, {u"remember", u"bottom_center"}, u"remember"_s);
    c.barOrigin = origin(in.value(u"bar_origin"));
    in.readText(u"launcher_position", c.launcherPosition);
    c.launcherPosition
        = oneOf(c.launcherPosition, {u"screen_center", u"remember"}, u"screen_center"_s);
    c.launcherOrigin = origin(in.value(u"launcher_origin"));
    in.readBool(u"screenshot_to_clipboard", c.screenshotToClipboard);
    in.readBool(u"screenshot_to_desktop", c.screenshotToDesktop);
    in.readText(u"screenshot_format", c.screenshotFormat);
    c.screenshotFormat = oneOf(c.screenshotFormat, {u"png", u"jpeg"}, u"png"_s);
    in.readBool(u"screenshot_show_edit_popup", c.screenshotShowEditPopup);
    in.readText(u"screenshot_filename_template", c.screenshotFilenameTemplate);
    c.screenshotFilenameTemplate
        = ScreenshotFilename::normalizedTemplate(c.screenshotFilenameTemplate);
    if (in.has(u"custom_prompts"))
        c.customPrompts
            = CustomPromptConfig::normalized(decodeCustomPrompts(in.value(u"custom_prompts")));

    const QStringList& known = knownKeys();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()) && !it.value().isUndefined())
            c.unknown.insert(it.key(), it.value());
    }

    // A capture must go somewhere.
    if (!c.screenshotToClipboard && !c.screenshotToDesktop)
        c.screenshotToClipboard = true;
    return c;
}

QJsonObject AppConfig::toJson() const
{
    QJsonObject out = unknown;
    out.remove(u"copy_to_clipboard"_s);
    out.remove(u"restore_clipboard"_s);

    out.insert(u"crash_report_policy"_s, CrashReportPolicy::normalized(crashReportPolicy));
    out.insert(u"ui_scale"_s, ZoomPolicy::normalize(uiScale));
    out.insert(u"billing_guidance_dismissed"_s, billingGuidanceDismissed);
    out.insert(u"sounds"_s, sounds.toJson());
    out.insert(u"sound_volumes"_s, soundVolumes.toJson());
    if (mainWindowSize && isUsable(*mainWindowSize))
        out.insert(u"main_window_size"_s,
            QJsonObject{
                {u"width"_s, mainWindowSize->width}, {u"height"_s, mainWindowSize->height}});
    // Absent unless true, so that a configuration of a window never maximized keeps its keys.
    if (mainWindowMaximized)
        out.insert(u"main_window_maximized"_s, true);
    out.insert(u"hotkey"_s, hotkey);
    out.insert(u"appearance"_s, oneOf(appearance, {u"light", u"dark"}, u"system"_s));
    out.insert(u"theme"_s, ThemeCatalog::normalized(theme));
    out.insert(u"edit_hotkey"_s, editHotkey);
    out.insert(u"file_page_hotkey"_s, filePageHotkey);
    out.insert(u"launcher_hotkey"_s, launcherHotkey);
    out.insert(u"screenshot_hotkey"_s, screenshotHotkey);
    out.insert(u"model"_s, model);
    out.insert(u"edit_model"_s, editModel);
    out.insert(
        u"custom_models"_s, QJsonArray::fromStringList(normalizedCustomModels(customModels)));
    out.insert(u"file_model"_s, fileModel);
    out.insert(u"max_seconds"_s, maxSeconds);
    out.insert(u"samplerate"_s, sampleRate);
    out.insert(u"copy_to_clipboard"_s, copyToClipboard);
    out.insert(u"audio_retention"_s, audioRetention);
    out.insert(u"dictate_style"_s, dictateStyle);
    out.insert(u"free_requests_per_day"_s, freeRequestsPerDay);
    out.insert(u"show_main_window_on_start"_s, showMainWindowOnStart);
    out.insert(u"input_device"_s, inputDevice);
    out.insert(u"record_style"_s, recordStyle);
    out.insert(u"mute_while_recording"_s, muteWhileRecording);
    out.insert(u"bar_position"_s, oneOf(barPosition, {u"bottom_center"}, u"remember"_s));
    if (barOrigin && isUsable(*barOrigin))
        out.insert(u"bar_origin"_s, QJsonObject{{u"x"_s, barOrigin->x}, {u"y"_s, barOrigin->y}});
    out.insert(u"launcher_position"_s, oneOf(launcherPosition, {u"remember"}, u"screen_center"_s));
    if (launcherOrigin && isUsable(*launcherOrigin))
        out.insert(u"launcher_origin"_s,
            QJsonObject{{u"x"_s, launcherOrigin->x}, {u"y"_s, launcherOrigin->y}});
    out.insert(u"screenshot_to_clipboard"_s, screenshotToClipboard || !screenshotToDesktop);
    out.insert(u"screenshot_to_desktop"_s, screenshotToDesktop);
    out.insert(u"screenshot_format"_s, oneOf(screenshotFormat, {u"jpeg"}, u"png"_s));
    out.insert(u"screenshot_show_edit_popup"_s, screenshotShowEditPopup);
    out.insert(u"screenshot_filename_template"_s,
        ScreenshotFilename::normalizedTemplate(screenshotFilenameTemplate));
    QJsonArray slotList;
    for (const CustomPromptConfig& slot : CustomPromptConfig::normalized(customPrompts))
        slotList.append(slot.toJson());
    out.insert(u"custom_prompts"_s, slotList);
    return out;
}

} // namespace vocapel
