#include "Settings/AppConfig.h"
#include "Foundation/DecodingError.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace vocapel {
// Failures show the record as its JSON form.
void PrintTo(const AppConfig& config, std::ostream* os)
{
    *os << QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact).toStdString();
}
} // namespace vocapel

using namespace vocapel;

namespace {

QJsonObject object(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

AppConfig decode(const char* text)
{
    return AppConfig::fromJson(object(text));
}

QString jp(const char16_t* text)
{
    return QString::fromUtf16(text);
}

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(AppConfigDefaults, EncodeToTheFullDefaultObject)
{
    const QJsonObject expected = object(R"({
        "appearance": "system",
        "audio_retention": "failed",
        "bar_position": "remember",
        "billing_guidance_dismissed": false,
        "copy_to_clipboard": true,
        "crash_report_policy": "ask",
        "custom_models": ["default", "default", "default", "default", "default"],
        "custom_prompts": [{"hotkey": "", "prompt": ""}, {"hotkey": "", "prompt": ""},
                           {"hotkey": "", "prompt": ""}, {"hotkey": "", "prompt": ""},
                           {"hotkey": "", "prompt": ""}],
        "dictate_style": "formal",
        "edit_hotkey": "shift+opt+space",
        "edit_model": "default",
        "file_model": "default",
        "file_page_hotkey": "",
        "free_requests_per_day": 250,
        "hotkey": "shift+cmd+space",
        "input_device": "",
        "launcher_hotkey": "cmd+opt+space",
        "launcher_position": "screen_center",
        "max_seconds": 180,
        "model": "default",
        "mute_while_recording": true,
        "record_style": "toggle",
        "samplerate": 16000,
        "screenshot_filename_template": "ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}",
        "screenshot_format": "png",
        "screenshot_hotkey": "cmd+opt+4",
        "screenshot_show_edit_popup": true,
        "screenshot_to_clipboard": true,
        "screenshot_to_desktop": false,
        "show_main_window_on_start": true,
        "sound_volumes": {"done": 1.0, "error": 1.0, "record_start": 1.0, "record_stop": 1.0,
                          "screenshot": 1.0},
        "sounds": {"done": "", "error": "buzz2", "record_start": "", "record_stop": "",
                   "screenshot": "shutter"},
        "theme": "paw",
        "ui_scale": 1.0
    })");
    EXPECT_EQ(AppConfig::defaults().toJson(), expected);
    EXPECT_EQ(AppConfig(), AppConfig::defaults());
    EXPECT_EQ(decode("{}"), AppConfig::defaults());
    EXPECT_EQ(AppConfig::fromJson(expected), AppConfig::defaults());
}

TEST(AppConfigDecoding, FallsBackKeyByKey)
{
    struct Case {
        const char* json;
        std::function<void(AppConfig&)> expect; // applied to the defaults
    };
    const Case cases[] = {
        // The clipboard option and its legacy inverse.
        {R"({"restore_clipboard": true})", [](AppConfig& c) { c.copyToClipboard = false; }},
        {R"({"restore_clipboard": false})", [](AppConfig&) {}},
        {R"({"restore_clipboard": "yes"})", [](AppConfig&) {}},
        {R"({"restore_clipboard": 1})", [](AppConfig&) {}},
        {R"({"copy_to_clipboard": false})", [](AppConfig& c) { c.copyToClipboard = false; }},
        {R"({"copy_to_clipboard": true, "restore_clipboard": true})", [](AppConfig&) {}},
        {R"({"copy_to_clipboard": false, "restore_clipboard": false})",
            [](AppConfig& c) { c.copyToClipboard = false; }},
        {R"({"copy_to_clipboard": "no", "restore_clipboard": true})", [](AppConfig&) {}},
        {R"({"copy_to_clipboard": null, "restore_clipboard": true})", [](AppConfig&) {}},
        {R"({"copy_to_clipboard": 0})", [](AppConfig&) {}},
        // Integers: whole numbers only.
        {R"({"max_seconds": 60})", [](AppConfig& c) { c.maxSeconds = 60; }},
        {R"({"max_seconds": 60.0})", [](AppConfig& c) { c.maxSeconds = 60; }},
        {R"({"max_seconds": -5})", [](AppConfig& c) { c.maxSeconds = -5; }},
        {R"({"max_seconds": 0})", [](AppConfig& c) { c.maxSeconds = 0; }},
        {R"({"max_seconds": 1})", [](AppConfig& c) { c.maxSeconds = 1; }},
        {R"({"max_seconds": 60.5})", [](AppConfig&) {}},
        {R"({"max_seconds": "60"})", [](AppConfig&) {}},
        {R"({"max_seconds": true})", [](AppConfig&) {}},
        {R"({"max_seconds": null})", [](AppConfig&) {}},
        {R"({"max_seconds": 1e30})", [](AppConfig&) {}},
        {R"({"samplerate": 44100})", [](AppConfig& c) { c.sampleRate = 44100; }},
        {R"({"sample_rate": 44100})", [](AppConfig& c) { c.unknown.insert("sample_rate", 44100); }},
        {R"({"free_requests_per_day": 1500})", [](AppConfig& c) { c.freeRequestsPerDay = 1500; }},
        {R"({"free_requests_per_day": 0.5})", [](AppConfig&) {}},
        // Booleans are strict.
        {R"({"mute_while_recording": 0})", [](AppConfig&) {}},
        {R"({"mute_while_recording": "false"})", [](AppConfig&) {}},
        {R"({"mute_while_recording": false})", [](AppConfig& c) { c.muteWhileRecording = false; }},
        {R"({"billing_guidance_dismissed": 1})", [](AppConfig&) {}},
        {R"({"billing_guidance_dismissed": true})",
            [](AppConfig& c) { c.billingGuidanceDismissed = true; }},
        {R"({"show_main_window_on_start": false, "screenshot_show_edit_popup": false})",
            [](AppConfig& c) { c.showMainWindowOnStart = c.screenshotShowEditPopup = false; }},
        // Texts kept as written.
        {R"({"hotkey": null})", [](AppConfig&) {}},
        {R"({"hotkey": 5})", [](AppConfig&) {}},
        {R"({"hotkey": ""})", [](AppConfig& c) { c.hotkey.clear(); }},
        {R"({"hotkey": " Ctrl+Shift+F5 "})", [](AppConfig& c) { c.hotkey = " Ctrl+Shift+F5 "; }},
        {R"({"screenshot_hotkey": "nonsense+"})",
            [](AppConfig& c) { c.screenshotHotkey = "nonsense+"; }},
        {R"({"model": "gpt-x", "edit_model": "", "file_model": "retired"})",
            [](AppConfig& c) {
                c.model = "gpt-x";
                c.editModel.clear();
                c.fileModel = "retired";
            }},
        {R"({"input_device": "BuiltInMic:1"})",
            [](AppConfig& c) { c.inputDevice = "BuiltInMic:1"; }},
        // Zoom and theme go through their catalogues.
        {R"({"ui_scale": 1.3})", [](AppConfig& c) { c.uiScale = 1.25; }},
        {R"({"ui_scale": 5})", [](AppConfig& c) { c.uiScale = 2.0; }},
        {R"({"ui_scale": 0})", [](AppConfig&) {}},
        {R"({"ui_scale": -2})", [](AppConfig&) {}},
        {R"({"ui_scale": "big"})", [](AppConfig&) {}},
        {R"({"ui_scale": true})", [](AppConfig&) {}},
        {R"({"theme": "pomuri"})", [](AppConfig& c) { c.theme = "pomuri"; }},
        {R"({"theme": "none"})", [](AppConfig& c) { c.theme = "none"; }},
        {R"({"theme": "Pomuri"})", [](AppConfig&) {}},
        {R"({"theme": "zzz"})", [](AppConfig&) {}},
        {R"({"theme": 3})", [](AppConfig&) {}},
        // Closed sets of words.
        {R"({"appearance": "dark"})", [](AppConfig& c) { c.appearance = "dark"; }},
        {R"({"appearance": "Dark"})", [](AppConfig&) {}},
        {R"({"dictate_style": "verbatim"})", [](AppConfig& c) { c.dictateStyle = "verbatim"; }},
        {R"({"dictate_style": "casual"})", [](AppConfig&) {}},
        {R"({"audio_retention": "all"})", [](AppConfig& c) { c.audioRetention = "all"; }},
        {R"({"audio_retention": "none"})", [](AppConfig& c) { c.audioRetention = "none"; }},
        {R"({"audio_retention": "some"})", [](AppConfig&) {}},
        {R"({"audio_retention": false})", [](AppConfig&) {}},
        {R"({"record_style": "hold"})", [](AppConfig& c) { c.recordStyle = "hold"; }},
        {R"({"record_style": "Hold"})", [](AppConfig&) {}},
        {R"({"crash_report_policy": "never"})",
            [](AppConfig& c) { c.crashReportPolicy = "never"; }},
        {R"({"crash_report_policy": "sometimes"})", [](AppConfig&) {}},
        {R"({"bar_position": "bottom_center"})",
            [](AppConfig& c) { c.barPosition = "bottom_center"; }},
        {R"({"bar_position": "bottomCenter"})", [](AppConfig&) {}},
        {R"({"launcher_position": "remember"})",
            [](AppConfig& c) { c.launcherPosition = "remember"; }},
        {R"({"launcher_position": "center"})", [](AppConfig&) {}},
        {R"({"screenshot_format": "jpeg"})", [](AppConfig& c) { c.screenshotFormat = "jpeg"; }},
        {R"({"screenshot_format": "jpg"})", [](AppConfig&) {}},
        // File-name template: blank means the default, anything else is kept untrimmed.
        {R"({"screenshot_filename_template": "  Shot  "})",
            [](AppConfig& c) { c.screenshotFilenameTemplate = "  Shot  "; }},
        {R"({"screenshot_filename_template": " \n\u3000 "})", [](AppConfig&) {}},
        {R"({"screenshot_filename_template": ""})", [](AppConfig&) {}},
        {R"({"screenshot_filename_template": 7})", [](AppConfig&) {}},
        // Screenshot destinations: at least one.
        {R"({"screenshot_to_clipboard": false, "screenshot_to_desktop": false})",
            [](AppConfig&) {}},
        {R"({"screenshot_to_clipboard": false, "screenshot_to_desktop": true})",
            [](AppConfig& c) {
                c.screenshotToClipboard = false;
                c.screenshotToDesktop = true;
            }},
        {R"({"screenshot_to_clipboard": false, "screenshot_to_desktop": "yes"})",
            [](AppConfig&) {}},
        // Geometry.
        {R"({"main_window_size": {"width": 800, "height": 600}})",
            [](AppConfig& c) {
                c.mainWindowSize = StoredWindowSize{800, 600};
            }},
        {R"({"main_window_size": {"width": 0, "height": 500}})", [](AppConfig&) {}},
        {R"({"main_window_size": {"width": 800, "height": -1}})", [](AppConfig&) {}},
        {R"({"main_window_size": {"width": 800}})", [](AppConfig&) {}},
        {R"({"main_window_size": {"width": "800", "height": 600}})", [](AppConfig&) {}},
        {R"({"main_window_size": [800, 600]})", [](AppConfig&) {}},
        {R"({"main_window_size": {"width": 800, "height": 600}, "main_window_maximized": true})",
            [](AppConfig& c) {
                c.mainWindowSize = StoredWindowSize{800, 600};
                c.mainWindowMaximized = true;
            }},
        {R"({"main_window_maximized": "yes"})", [](AppConfig&) {}},
        {R"({"bar_origin": {"x": -800, "y": 40}})",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{-800, 40};
            }},
        {R"({"bar_origin": {"x": 0, "y": 0}})",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{0, 0};
            }},
        {R"({"bar_origin": {"y": 40}})", [](AppConfig&) {}},
        {R"({"bar_origin": null})", [](AppConfig&) {}},
        {R"({"launcher_origin": {"x": 10.5, "y": -3, "z": 1}})",
            [](AppConfig& c) {
                c.launcherOrigin = StoredBarOrigin{10.5, -3};
            }},
        {R"({"launcher_origin": {"x": true, "y": 3}})", [](AppConfig&) {}},
        // Lists of exactly five.
        {R"({"custom_models": ["a"]})",
            [](AppConfig& c) {
                c.customModels = {"a", "default", "default", "default", "default"};
            }},
        {R"({"custom_models": ["a", "b", "c", "d", "e", "f", "g"]})",
            [](AppConfig& c) {
                c.customModels = {"a", "b", "c", "d", "e"};
            }},
        {R"({"custom_models": ["a", 1]})", [](AppConfig&) {}},
        {R"({"custom_models": "a"})", [](AppConfig&) {}},
        {R"({"custom_models": []})", [](AppConfig&) {}},
        {R"({"custom_prompts": [1, {"hotkey": "cmd+1"}]})", [](AppConfig&) {}},
        {R"({"custom_prompts": [{"hotkey": "cmd+1"}, null]})", [](AppConfig&) {}},
        {R"({"custom_prompts": {"hotkey": "cmd+1"}})", [](AppConfig&) {}},
        {R"({"custom_prompts": [{"hotkey": "cmd+1", "prompt": 3, "color": "red"}]})",
            [](AppConfig& c) {
                c.customPrompts[0].hotkey = "cmd+1";
                c.customPrompts[0].unknown.insert("color", "red");
            }},
        {R"({"custom_prompts": [{}, {}, {}, {}, {}, {"hotkey": "cmd+6"}]})", [](AppConfig&) {}},
        {R"({"custom_prompts": [{"hotkey": null, "prompt": "要約して"}, {"prompt": ""}]})",
            [](AppConfig& c) { c.customPrompts[0].prompt = jp(u"要約して"); }},
        // Sounds.
        {R"({"sounds": {"done": "piano", "error": 7}})",
            [](AppConfig& c) { c.sounds.set(SoundEvent::done, "piano"); }},
        {R"({"sounds": {"screenshot": ""}})",
            [](AppConfig& c) { c.sounds.set(SoundEvent::screenshot, ""); }},
        {R"({"sounds": "piano"})", [](AppConfig&) {}},
        {R"({"sound_volumes": {"done": 0.125, "error": -1}})",
            [](AppConfig& c) {
                c.soundVolumes.set(SoundEvent::done, 0.13);
                c.soundVolumes.set(SoundEvent::error, 0);
            }},
        {R"({"sound_volumes": [0.5]})", [](AppConfig&) {}},
        // Keys the record does not know are kept as they are.
        {R"({"failure_dialog": false, "n": 3, "nested": {"a": [null, 1.5, "x"]}, "z": null})",
            [](AppConfig& c) {
                c.unknown = object(R"({"failure_dialog": false, "n": 3,
                                    "nested": {"a": [null, 1.5, "x"]}, "z": null})");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AppConfig expected;
        c.expect(expected);
        EXPECT_EQ(decode(c.json), expected);
    }
}

TEST(AppConfigDecoding, FailsOnlyForANonObject)
{
    for (const QJsonValue& value : {QJsonValue(QJsonArray{1, 2}), QJsonValue("config"),
             QJsonValue(QJsonValue::Null), QJsonValue(3.0), QJsonValue(true), QJsonValue()}) {
        SCOPED_TRACE(int(value.type()));
        EXPECT_THROW(AppConfig::fromJson(value), DecodingError);
    }
    EXPECT_NO_THROW(AppConfig::fromJson(QJsonObject{{"hotkey", QJsonArray{}}}));
}

TEST(AppConfigEncoding, NormalisesWhatItWrites)
{
    struct Case {
        const char* name;
        std::function<void(AppConfig&)> change;
        const char* key;
        QJsonValue written; // Undefined: the key is left out
    };
    const Case cases[] = {
        {"ui scale between steps", [](AppConfig& c) { c.uiScale = 1.3; }, "ui_scale", 1.25},
        {"ui scale not finite", [](AppConfig& c) { c.uiScale = notANumber; }, "ui_scale", 1.0},
        {"unknown theme", [](AppConfig& c) { c.theme = "Paw"; }, "theme", "paw"},
        {"appearance word", [](AppConfig& c) { c.appearance = "Dark"; }, "appearance", "system"},
        {"policy word", [](AppConfig& c) { c.crashReportPolicy = "x"; }, "crash_report_policy",
            "ask"},
        {"bar position", [](AppConfig& c) { c.barPosition = "top"; }, "bar_position", "remember"},
        {"launcher position", [](AppConfig& c) { c.launcherPosition = "x"; }, "launcher_position",
            "screen_center"},
        {"screenshot format", [](AppConfig& c) { c.screenshotFormat = "JPEG"; },
            "screenshot_format", "png"},
        {"dictate style as held", [](AppConfig& c) { c.dictateStyle = "casual"; }, "dictate_style",
            "casual"},
        {"retention as held", [](AppConfig& c) { c.audioRetention = "some"; }, "audio_retention",
            "some"},
        {"record style as held", [](AppConfig& c) { c.recordStyle = "press"; }, "record_style",
            "press"},
        {"hotkey as held", [](AppConfig& c) { c.hotkey = "Cmd + K"; }, "hotkey", "Cmd + K"},
        {"blank template", [](AppConfig& c) { c.screenshotFilenameTemplate = "\n "; },
            "screenshot_filename_template",
            jp(u"ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}")},
        {"both destinations off",
            [](AppConfig& c) { c.screenshotToClipboard = c.screenshotToDesktop = false; },
            "screenshot_to_clipboard", true},
        {"desktop only",
            [](AppConfig& c) {
                c.screenshotToClipboard = false;
                c.screenshotToDesktop = true;
            },
            "screenshot_to_clipboard", false},
        {"short model list", [](AppConfig& c) { c.customModels = {"m"}; }, "custom_models",
            QJsonArray{"m", "default", "default", "default", "default"}},
        {"window size",
            [](AppConfig& c) {
                c.mainWindowSize = StoredWindowSize{800, 600.5};
            },
            "main_window_size", QJsonObject{{"width", 800}, {"height", 600.5}}},
        {"zero window size",
            [](AppConfig& c) {
                c.mainWindowSize = StoredWindowSize{0, 500};
            },
            "main_window_size", QJsonValue(QJsonValue::Undefined)},
        {"infinite window size",
            [](AppConfig& c) {
                c.mainWindowSize = StoredWindowSize{infinity, 500};
            },
            "main_window_size", QJsonValue(QJsonValue::Undefined)},
        {"absent window size", [](AppConfig&) {}, "main_window_size",
            QJsonValue(QJsonValue::Undefined)},
        {"maximized window", [](AppConfig& c) { c.mainWindowMaximized = true; },
            "main_window_maximized", true},
        // A configuration of a window never maximized keeps the keys it had.
        {"window not maximized", [](AppConfig&) {}, "main_window_maximized",
            QJsonValue(QJsonValue::Undefined)},
        {"negative origin",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{-800, 40};
            },
            "bar_origin", QJsonObject{{"x", -800}, {"y", 40}}},
        {"origin not a number",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{notANumber, 40};
            },
            "bar_origin", QJsonValue(QJsonValue::Undefined)},
        {"launcher origin",
            [](AppConfig& c) {
                c.launcherOrigin = StoredBarOrigin{1, 2};
            },
            "launcher_origin", QJsonObject{{"x", 1}, {"y", 2}}},
        {"absent launcher origin", [](AppConfig&) {}, "launcher_origin",
            QJsonValue(QJsonValue::Undefined)},
        {"clipboard entries of unknown never written",
            [](AppConfig& c) {
                c.unknown.insert("copy_to_clipboard", false);
                c.unknown.insert("restore_clipboard", true);
            },
            "restore_clipboard", QJsonValue(QJsonValue::Undefined)},
        {"field wins over unknown",
            [](AppConfig& c) {
                c.copyToClipboard = false;
                c.unknown.insert("copy_to_clipboard", true);
            },
            "copy_to_clipboard", false},
        {"known key in unknown loses", [](AppConfig& c) { c.unknown.insert("hotkey", 5); },
            "hotkey", "shift+cmd+space"},
        {"extra key written", [](AppConfig& c) { c.unknown.insert("failure_dialog", false); },
            "failure_dialog", false},
        {"large integer", [](AppConfig& c) { c.maxSeconds = 9007199254740993; }, "max_seconds",
            QJsonValue(qint64(9007199254740993))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        c.change(config);
        const QJsonObject written = config.toJson();
        EXPECT_EQ(written.value(QString::fromLatin1(c.key)), c.written);
        EXPECT_FALSE(written.contains(u"restore_clipboard"));
        for (auto it = written.begin(); it != written.end(); ++it)
            EXPECT_FALSE(it.value().isNull()) << it.key().toStdString();
    }
}

TEST(AppConfigEncoding, CustomPromptSlotsKeepTheirExtraKeys)
{
    AppConfig config = decode(R"({"custom_prompts": [{"hotkey": "cmd+1", "prompt": 3,
                                                      "color": "red", "hotkeyX": [1]}]})");
    const QJsonArray slotArray = config.toJson().value(u"custom_prompts").toArray();
    ASSERT_EQ(slotArray.size(), 5);
    EXPECT_EQ(slotArray[0].toObject(), object(R"({"hotkey": "cmd+1", "prompt": "", "color": "red",
                                                  "hotkeyX": [1]})"));
    EXPECT_EQ(slotArray[4].toObject(), object(R"({"hotkey": "", "prompt": ""})"));

    config.customPrompts[1].unknown.insert("prompt", "shadowed");
    config.customPrompts[1].prompt = "real";
    EXPECT_EQ(
        config.toJson().value(u"custom_prompts").toArray()[1].toObject().value(u"prompt"), "real");

    config.customPrompts.resize(7);
    EXPECT_EQ(config.toJson().value(u"custom_prompts").toArray().size(), 5);
}

TEST(AppConfigEncoding, ARecordSurvivesAWriteAndARead)
{
    AppConfig config;
    config.billingGuidanceDismissed = true;
    config.hotkey = "ctrl+f5";
    config.filePageHotkey = "cmd+opt+f";
    config.sounds.set(SoundEvent::done, "piano");
    config.sounds.set(SoundEvent::error, "");
    config.soundVolumes.set(SoundEvent::recordStart, 0.37);
    config.mainWindowSize = StoredWindowSize{1024.5, 700};
    config.customModels = {"a", "b", "c", "d", "e"};
    config.maxSeconds = 600;
    config.sampleRate = 48000;
    config.copyToClipboard = false;
    config.audioRetention = "all";
    config.dictateStyle = "light";
    config.freeRequestsPerDay = 1000;
    config.crashReportPolicy = "always";
    config.uiScale = 1.75;
    config.appearance = "dark";
    config.theme = "poyori";
    config.showMainWindowOnStart = false;
    config.inputDevice = "usb:2";
    config.recordStyle = "hold";
    config.muteWhileRecording = false;
    config.barPosition = "bottom_center";
    config.barOrigin = StoredBarOrigin{-12.5, 900};
    config.launcherPosition = "remember";
    config.launcherOrigin = StoredBarOrigin{3, 4};
    config.screenshotToClipboard = false;
    config.screenshotToDesktop = true;
    config.screenshotFormat = "jpeg";
    config.screenshotShowEditPopup = false;
    config.screenshotFilenameTemplate = "shot/{HH:mm}";
    config.customPrompts[2] = CustomPromptConfig{"cmd+3", jp(u"英訳"), {{"x", 1}}};
    config.unknown.insert("failure_dialog", false);
    config.unknown.insert("future", QJsonObject{{"list", QJsonArray{1, "two", true}}});

    const QByteArray bytes = QJsonDocument(config.toJson()).toJson();
    const AppConfig back = AppConfig::fromJson(QJsonDocument::fromJson(bytes).object());
    EXPECT_EQ(back, config);
    EXPECT_TRUE(back.unknown.value(u"failure_dialog").isBool());
    EXPECT_NE(back, AppConfig::defaults());
}

TEST(AppConfigEquality, ComparesSoundsByEffectiveValue)
{
    AppConfig explicitDefaults;
    for (SoundEvent event : allCases<SoundEvent>()) {
        explicitDefaults.sounds.set(event, defaultName(event));
        explicitDefaults.soundVolumes.set(event, 1.0);
    }
    EXPECT_EQ(explicitDefaults, AppConfig::defaults());

    AppConfig differentUnknown;
    differentUnknown.unknown.insert("failure_dialog", true);
    EXPECT_NE(differentUnknown, AppConfig::defaults());

    AppConfig noSize;
    AppConfig size;
    size.mainWindowSize = StoredWindowSize{1, 1};
    EXPECT_NE(size, noSize);
}

TEST(AppConfigCustomModels, AlwaysGivesFive)
{
    const QString d = "default";
    struct Case {
        QStringList in;
        QStringList out;
    };
    const Case cases[] = {
        {{}, {d, d, d, d, d}},
        {{"a"}, {"a", d, d, d, d}},
        {{"a", "", "c"}, {"a", "", "c", d, d}},
        {{"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}},
        {{"1", "2", "3", "4", "5", "6", "7"}, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.join(',').toStdString());
        EXPECT_EQ(AppConfig::normalizedCustomModels(c.in), c.out);
    }
    EXPECT_EQ(CustomPromptConfig::normalized({}).size(), CustomPromptConfig::slotCount);
    const QList<CustomPromptConfig> six(6, CustomPromptConfig{"k", "p", {}});
    EXPECT_EQ(CustomPromptConfig::normalized(six), six.first(5));
}
