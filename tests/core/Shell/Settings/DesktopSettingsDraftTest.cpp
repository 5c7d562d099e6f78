#include "Shell/Settings/DesktopSettingsDraft.h"

#include <QJsonValue>
#include <functional>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(DesktopSettingsDraft, ReadsTheFailureDialogFlagOnlyFromABoolean)
{
    const struct {
        QJsonValue stored;
        bool expected;
    } cases[] = {
        {QJsonValue(QJsonValue::Undefined), true},
        {QJsonValue(false), false},
        {QJsonValue(true), true},
        {QJsonValue(0), true},
        {QJsonValue(QStringLiteral("false")), true},
    };
    for (const auto& c : cases) {
        AppConfig config = AppConfig::defaults();
        if (!c.stored.isUndefined())
            config.unknown.insert(QStringLiteral("failure_dialog"), c.stored);
        EXPECT_EQ(DesktopSettingsDraft(config).failureDialog, c.expected)
            << c.stored.toVariant().toString().toStdString();
    }
}

TEST(DesktopSettingsDraft, DiffersOnlyInWhatTheSettingsPagesShow)
{
    const AppConfig base = AppConfig::defaults();
    AppConfig unseen = base;
    unseen.barOrigin = StoredBarOrigin{1, 2};
    unseen.mainWindowSize = StoredWindowSize{800, 600};
    EXPECT_EQ(DesktopSettingsDraft(unseen), DesktopSettingsDraft(base));

    AppConfig billing = base;
    billing.billingGuidanceDismissed = true;
    AppConfig model = base;
    model.model = QStringLiteral("gpt-6-luna");
    EXPECT_NE(DesktopSettingsDraft(billing), DesktopSettingsDraft(base));
    EXPECT_NE(DesktopSettingsDraft(model), DesktopSettingsDraft(base));
}

TEST(DesktopSettingsDraft, CountsOnlyRealEditsAsUnsaved)
{
    AppConfig config = AppConfig::defaults();
    config.crashReportPolicy = QStringLiteral("sometimes"); // shown normalised
    config.uiScale = 1.5; // not shown at all
    DesktopSettingsDraft draft(config);
    EXPECT_FALSE(draft.hasUnsavedChanges(config));
    EXPECT_TRUE(draft.showsBillingGuidance());

    draft.setShowsBillingGuidance(false);
    EXPECT_TRUE(draft.billingGuidanceDismissed);
    EXPECT_TRUE(draft.hasUnsavedChanges(config));
    draft.setShowsBillingGuidance(true);
    EXPECT_FALSE(draft.hasUnsavedChanges(config));

    draft.draft.maxSeconds = QStringLiteral("5");
    EXPECT_TRUE(draft.hasUnsavedChanges(config));
}

namespace {

// What the user typed and chose on the settings page without saving.
void editOnThePage(DesktopSettingsDraft& draft)
{
    draft.draft.maxSeconds = QStringLiteral("150");
    draft.draft.muteWhileRecording = false;
    draft.draft.customPrompts[2].prompt = QStringLiteral("敬語にして");
    draft.draft.customModels[4] = QStringLiteral("gpt-6-luna");
    draft.draft.sounds.set(SoundEvent::screenshot, QString());
    draft.soundVolumes.set(SoundEvent::error, 0.3);
    draft.draft.theme = QStringLiteral("sakura");
}

} // namespace

// A change stored elsewhere (the theme page, the crash prompt, the failure panel) alters a
// few fields: the draft takes exactly those and keeps every other unsaved edit; where the
// user edited the same field, the later change wins.
TEST(DesktopSettingsDraft, AChangeMadeElsewhereTakesWhatItAlteredAndKeepsEveryOtherEdit)
{
    struct Case {
        const char* name;
        std::function<void(AppConfig&)> change;
        // The field as the followed draft holds it.
        std::function<void(DesktopSettingsDraft&)> expect;
    };
    const Case cases[] = {
        {"a theme over the user's own choice", [](AppConfig& c) { c.theme = "pomuri"; },
            [](DesktopSettingsDraft& d) { d.draft.theme = "pomuri"; }},
        {"the appearance", [](AppConfig& c) { c.appearance = "dark"; },
            [](DesktopSettingsDraft& d) { d.draft.appearance = "dark"; }},
        {"the crash-report choice", [](AppConfig& c) { c.crashReportPolicy = "never"; },
            [](DesktopSettingsDraft& d) { d.draft.crashReportPolicy = "never"; }},
        {"the billing guidance", [](AppConfig& c) { c.billingGuidanceDismissed = true; },
            [](DesktopSettingsDraft& d) { d.billingGuidanceDismissed = true; }},
        {"the failure dialog switch",
            [](AppConfig& c) { c.unknown.insert(QStringLiteral("failure_dialog"), false); },
            [](DesktopSettingsDraft& d) { d.failureDialog = false; }},
        {"a hotkey", [](AppConfig& c) { c.editHotkey = "cmd+e"; },
            [](DesktopSettingsDraft& d) { d.draft.editHotkey = "cmd+e"; }},
        {"the seconds the user typed too", [](AppConfig& c) { c.maxSeconds = 60; },
            [](DesktopSettingsDraft& d) { d.draft.maxSeconds = "60"; }},
        {"another slot's hotkey, not its prompt",
            [](AppConfig& c) { c.customPrompts[2].hotkey = "cmd+2"; },
            [](DesktopSettingsDraft& d) { d.draft.customPrompts[2].hotkey = "cmd+2"; }},
        {"another event's sound",
            [](AppConfig& c) { c.sounds.set(SoundEvent::recordStart, "marimba_up"); },
            [](DesktopSettingsDraft& d) {
                d.draft.sounds.set(SoundEvent::recordStart, "marimba_up");
            }},
        {"another event's volume", [](AppConfig& c) { c.soundVolumes.set(SoundEvent::done, 0.5); },
            [](DesktopSettingsDraft& d) { d.soundVolumes.set(SoundEvent::done, 0.5); }},
        {"another slot's model", [](AppConfig& c) { c.customModels[0] = "gemini-3.8-flash"; },
            [](DesktopSettingsDraft& d) { d.draft.customModels[0] = "gemini-3.8-flash"; }},
        {"a theme stored as a word that reads as the same theme",
            [](AppConfig& c) { c.theme = "nope"; }, [](DesktopSettingsDraft&) {}},
        {"the zoom, not shown", [](AppConfig& c) { c.uiScale = 1.25; },
            [](DesktopSettingsDraft&) {}},
        {"the bar's place, not shown",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{4, 5};
            },
            [](DesktopSettingsDraft&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppConfig previous = AppConfig::defaults();
        AppConfig current = previous;
        c.change(current);
        DesktopSettingsDraft edited(previous);
        editOnThePage(edited);
        DesktopSettingsDraft expected = edited;
        c.expect(expected);

        const DesktopSettingsDraft followed = edited.followingChange(previous, current);

        EXPECT_EQ(followed, expected);
        EXPECT_TRUE(followed.hasUnsavedChanges(current));
    }
}

// Every field the draft shows follows: a draft without edits becomes the new configuration's
// draft, and so does an edited one when the change alters every field.
TEST(DesktopSettingsDraft, EveryShownFieldFollowsAChangeMadeElsewhere)
{
    const AppConfig previous = AppConfig::defaults();
    AppConfig current = previous;
    current.billingGuidanceDismissed = true;
    current.hotkey = "cmd+1";
    current.editHotkey = "cmd+2";
    current.filePageHotkey = "cmd+3";
    current.launcherHotkey = "cmd+4";
    current.screenshotHotkey = "cmd+5";
    current.sounds.set(SoundEvent::recordStart, "marimba_up");
    current.sounds.set(SoundEvent::recordStop, "xylo_up");
    current.sounds.set(SoundEvent::done, "chime3");
    current.sounds.set(SoundEvent::screenshot, QString());
    current.sounds.set(SoundEvent::error, QString());
    for (const SoundEvent event : allCases<SoundEvent>())
        current.soundVolumes.set(event, 0.1);
    current.model = "m1";
    current.editModel = "m2";
    current.customModels = QStringList(5, "m3");
    current.fileModel = "m4";
    current.maxSeconds = 90;
    current.copyToClipboard = false;
    current.audioRetention = "all";
    current.dictateStyle = "casual";
    current.crashReportPolicy = "always";
    current.appearance = "light";
    current.theme = "pomuri";
    current.showMainWindowOnStart = false;
    current.inputDevice = "usb-mic";
    current.recordStyle = "hold";
    current.muteWhileRecording = false;
    current.barPosition = "bottom_center";
    current.screenshotToClipboard = false;
    current.screenshotToDesktop = true;
    current.screenshotFormat = "jpg";
    current.screenshotShowEditPopup = false;
    current.screenshotFilenameTemplate = "shot {n}";
    for (CustomPromptConfig& slot : current.customPrompts) {
        slot.hotkey = "cmd+9";
        slot.prompt = "要約して";
        slot.unknown.insert(QStringLiteral("name"), QStringLiteral("要約"));
    }
    current.unknown.insert(QStringLiteral("failure_dialog"), false);

    DesktopSettingsDraft edited(previous);
    editOnThePage(edited);
    // Each field really changed, so a field the follow forgets shows here.
    for (const SoundEvent event : allCases<SoundEvent>())
        EXPECT_NE(previous.sounds.get(event), current.sounds.get(event))
            << toString(event).toStdString();
    for (const DesktopSettingsDraft& draft : {DesktopSettingsDraft(previous), edited})
        EXPECT_EQ(draft.followingChange(previous, current), DesktopSettingsDraft(current));
}
