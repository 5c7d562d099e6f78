#include "Shell/Settings/Settings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The object alone: the user's unsaved edits survive a configuration saved by another
// feature, and give way to a change the settings page shows.
TEST(SettingsAlone, TheDraftFollowsOnlyChangesTheSettingsPageShows)
{
    Settings settings;
    AppConfig config = AppConfig::defaults();
    DesktopSettingsDraft edited(config);
    edited.draft.hotkey = QStringLiteral("cmd+j");
    settings.setSettingsDraft(edited);
    QSignalSpy changed(&settings, &Settings::settingsDraftChanged);

    struct Case {
        const char* name;
        std::function<void(AppConfig&)> change;
        bool replaces;
    };
    const Case cases[] = {
        {"the bar's place",
            [](AppConfig& c) {
                c.barOrigin = StoredBarOrigin{10, 20};
            },
            false},
        {"the zoom", [](AppConfig& c) { c.uiScale = 1.25; }, false},
        {"the failure dialog switch",
            [](AppConfig& c) { c.unknown.insert(QStringLiteral("failure_dialog"), false); }, true},
        {"the dictation key", [](AppConfig& c) { c.hotkey = QStringLiteral("cmd+k"); }, true},
    };
    qsizetype replaced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppConfig previous = config;
        c.change(config);
        const DesktopSettingsDraft before = settings.settingsDraft();

        settings.followConfig(previous, config);

        replaced += c.replaces ? 1 : 0;
        EXPECT_EQ(changed.size(), replaced);
        EXPECT_EQ(settings.settingsDraft(), c.replaces ? DesktopSettingsDraft(config) : before);
    }
    EXPECT_EQ(settings.settingsDraft().draft.hotkey, QStringLiteral("cmd+k"));
    EXPECT_FALSE(settings.settingsDraft().failureDialog);
}

} // namespace
