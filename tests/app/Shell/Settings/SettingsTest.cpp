#include "Shell/Settings/Settings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The object alone: a configuration stored by another feature brings the draft what it
// altered and leaves every other unsaved edit; a change the draft does not show touches
// nothing.
TEST(SettingsAlone, TheDraftTakesWhatAChangeElsewhereAlteredAndKeepsTheOtherEdits)
{
    Settings settings;
    AppConfig config = AppConfig::defaults();
    DesktopSettingsDraft edited(config);
    edited.draft.hotkey = QStringLiteral("cmd+j");
    edited.draft.maxSeconds = QStringLiteral("150");
    settings.setSettingsDraft(edited);
    QSignalSpy changed(&settings, &Settings::settingsDraftChanged);

    struct Case {
        const char* name;
        std::function<void(AppConfig&)> change;
        // The draft's field the change brings; none for a change the draft does not show.
        std::function<void(DesktopSettingsDraft&)> brings;
    };
    const Case cases[] = {
        {"the bar's place",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{10, 20};
            },
            {}},
        {"the zoom", [](AppConfig& c) { c.uiScale = 1.25; }, {}},
        {"the failure dialog switch",
            [](AppConfig& c) { c.unknown.insert(QStringLiteral("failure_dialog"), false); },
            [](DesktopSettingsDraft& d) { d.failureDialog = false; }},
        {"the theme", [](AppConfig& c) { c.theme = QStringLiteral("pomuri"); },
            [](DesktopSettingsDraft& d) { d.draft.theme = QStringLiteral("pomuri"); }},
        {"the dictation key the user edited too",
            [](AppConfig& c) { c.hotkey = QStringLiteral("cmd+k"); },
            [](DesktopSettingsDraft& d) { d.draft.hotkey = QStringLiteral("cmd+k"); }},
    };
    qsizetype changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppConfig previous = config;
        c.change(config);
        DesktopSettingsDraft expected = settings.settingsDraft();
        if (c.brings)
            c.brings(expected);

        settings.followConfig(previous, config);

        changes += c.brings ? 1 : 0;
        EXPECT_EQ(changed.size(), changes);
        EXPECT_EQ(settings.settingsDraft(), expected);
    }
    EXPECT_EQ(settings.settingsDraft().draft.maxSeconds, QStringLiteral("150"));
    EXPECT_EQ(settings.settingsDraft().draft.hotkey, QStringLiteral("cmd+k"));
    EXPECT_TRUE(settings.settingsDraft().hasUnsavedChanges(config));
}

} // namespace
