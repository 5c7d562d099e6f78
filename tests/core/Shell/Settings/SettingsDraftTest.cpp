#include "Shell/Settings/SettingsDraft.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(SettingsDraft, TheDefaultsGiveTheExpectedTexts)
{
    const SettingsDraft draft(AppConfig::defaults());
    EXPECT_EQ(draft.maxSeconds, "180");
    EXPECT_EQ(draft.crashReportPolicy, "ask");
    EXPECT_EQ(draft.appearance, "system");
    EXPECT_EQ(draft.theme, "paw");
    EXPECT_EQ(draft.customPrompts, QList<CustomPromptConfig>(5));
    EXPECT_EQ(draft.customModels, QStringList(5, "default"));
    EXPECT_EQ(draft.hotkey, "shift+cmd+space");
    EXPECT_EQ(draft.screenshotFilenameTemplate, AppConfig::defaults().screenshotFilenameTemplate);
    EXPECT_FALSE(draft.hasUnsavedChanges(AppConfig::defaults()));
}

TEST(SettingsDraft, NormalisationsOfTheConfigurationAreNoChange)
{
    struct Case {
        const char* name;
        std::function<void(AppConfig&)> config;
        std::function<void(const SettingsDraft&)> check;
    };
    const Case cases[] = {
        {"negative seconds", [](AppConfig& c) { c.maxSeconds = -5; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.maxSeconds, "-5"); }},
        {"large seconds", [](AppConfig& c) { c.maxSeconds = 1234567; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.maxSeconds, "1234567"); }},
        {"unknown theme", [](AppConfig& c) { c.theme = "nope"; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.theme, "paw"); }},
        {"policy word", [](AppConfig& c) { c.crashReportPolicy = "Always"; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.crashReportPolicy, "ask"); }},
        {"kept policy", [](AppConfig& c) { c.crashReportPolicy = "never"; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.crashReportPolicy, "never"); }},
        {"appearance word", [](AppConfig& c) { c.appearance = "sepia"; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.appearance, "system"); }},
        {"kept appearance", [](AppConfig& c) { c.appearance = "dark"; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.appearance, "dark"); }},
        {"three slots", [](AppConfig& c) { c.customPrompts.resize(3); },
            [](const SettingsDraft& d) { EXPECT_EQ(d.customPrompts.size(), 5); }},
        {"seven models", [](AppConfig& c) { c.customModels = QStringList(7, "m"); },
            [](const SettingsDraft& d) { EXPECT_EQ(d.customModels, QStringList(5, "m")); }},
        {"words outside their sets are copied",
            [](AppConfig& c) {
                c.barPosition = "top";
                c.audioRetention = "some";
                c.dictateStyle = "casual";
                c.recordStyle = "press";
                c.screenshotFormat = "gif";
            },
            [](const SettingsDraft& d) {
                EXPECT_EQ(d.barPosition, "top");
                EXPECT_EQ(d.audioRetention, "some");
                EXPECT_EQ(d.dictateStyle, "casual");
                EXPECT_EQ(d.recordStyle, "press");
                EXPECT_EQ(d.screenshotFormat, "gif");
            }},
        {"blank template copied", [](AppConfig& c) { c.screenshotFilenameTemplate = " "; },
            [](const SettingsDraft& d) { EXPECT_EQ(d.screenshotFilenameTemplate, " "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        c.config(config);
        const SettingsDraft draft(config);
        c.check(draft);
        EXPECT_FALSE(draft.hasUnsavedChanges(config));
    }
}

TEST(SettingsDraft, EditsCountAsChanges)
{
    struct Case {
        const char* name;
        std::function<void(SettingsDraft&)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"sound set to its own default",
            [](SettingsDraft& d) { d.sounds.set(SoundEvent::screenshot, "shutter"); }, false},
        {"sound switched off", [](SettingsDraft& d) { d.sounds.set(SoundEvent::screenshot, ""); },
            true},
        {"theme to none", [](SettingsDraft& d) { d.theme = "none"; }, true},
        {"seconds with a leading zero", [](SettingsDraft& d) { d.maxSeconds = "0180"; }, true},
        {"seconds with a trailing space", [](SettingsDraft& d) { d.maxSeconds = "180 "; }, true},
        {"same seconds", [](SettingsDraft& d) { d.maxSeconds = "180"; }, false},
        {"bar position outside its set", [](SettingsDraft& d) { d.barPosition = "top"; }, true},
        {"retention outside its set", [](SettingsDraft& d) { d.audioRetention = "x"; }, true},
        {"style outside its set", [](SettingsDraft& d) { d.dictateStyle = "x"; }, true},
        {"slot extra key", [](SettingsDraft& d) { d.customPrompts[4].unknown.insert("k", 1); },
            true},
        {"slot prompt", [](SettingsDraft& d) { d.customPrompts[0].prompt = "p"; }, true},
        {"custom model", [](SettingsDraft& d) { d.customModels[2] = "m"; }, true},
        {"flag", [](SettingsDraft& d) { d.screenshotToDesktop = true; }, true},
        {"hotkey", [](SettingsDraft& d) { d.launcherHotkey.clear(); }, true},
        {"template", [](SettingsDraft& d) { d.screenshotFilenameTemplate += "x"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDraft draft(AppConfig::defaults());
        c.edit(draft);
        EXPECT_EQ(draft.hasUnsavedChanges(AppConfig::defaults()), c.changed);
        EXPECT_EQ(draft == SettingsDraft(AppConfig::defaults()), !c.changed);
    }
}

TEST(SettingsDraft, FieldsTheDraftDoesNotHoldAreNoChange)
{
    AppConfig saved;
    const SettingsDraft draft(saved);
    saved.uiScale = 2.0;
    saved.soundVolumes.set(SoundEvent::done, 0.2);
    saved.billingGuidanceDismissed = true;
    saved.barOrigin = StoredBarOrigin{1, 2};
    saved.unknown.insert("failure_dialog", false);
    EXPECT_FALSE(draft.hasUnsavedChanges(saved));
    saved.model = "other";
    EXPECT_TRUE(draft.hasUnsavedChanges(saved));
}
