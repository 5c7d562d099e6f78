#include "Hotkeys/HotkeySpec.h"
#include "Hotkeys/Hotkeys.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Settings/SettingsSavePolicy.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Registered = QList<std::pair<quint32, quint32>>;

class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override { start(AppConfig::defaults()); }

    void start(const AppConfig& config)
    {
        rig.destroy();
        rig.makeQuiet(config);
        state().hotkeys().registerHotkeys(state().config(), true);
        QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
            [this](const QString& text) { infos.append(text); });
        QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
            [this](const QString& text) { errors.append(text); });
    }

    AppState& state() { return rig.state(); }
    Settings& settings() { return state().settings(); }
    void edit(const std::function<void(DesktopSettingsDraft&)>& change)
    {
        DesktopSettingsDraft draft = settings().settingsDraft();
        change(draft);
        settings().setSettingsDraft(draft);
    }
    QByteArray configBytes() const
    {
        QFile file(QDir(rig.dir.path()).filePath(QStringLiteral("config.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The keys registered with the desktop, by key code and modifiers, in any order.
    Registered registered() const
    {
        Registered keys;
        for (const auto& key : rig.platform.hotkeys.registered)
            keys.append({key.keyCode, key.modifiers});
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    AppStateRig rig;
    QStringList infos;
    QStringList errors;
};

TEST_F(SettingsSave, StoresRegistersAndPublishesTheDraftWithOneNotice)
{
    edit([](DesktopSettingsDraft& d) {
        d.draft.maxSeconds = QStringLiteral(" 300 ");
        d.draft.hotkey = QStringLiteral("Cmd+Shift+K");
    });
    const HotkeySpec k = HotkeySpec::parse(QStringLiteral("cmd+shift+k"));

    settings().save();

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(infos, QStringList{SettingsSavePolicy::savedNotice(state().config())});
    EXPECT_EQ(state().config().maxSeconds, 300);
    EXPECT_EQ(state().config().hotkey, k.normalized);
    EXPECT_EQ(rig.store->loadConfig(), state().config());
    EXPECT_TRUE(registered().contains(std::pair{k.keyCode, k.modifiers}));
    // The draft now shows the stored form.
    EXPECT_EQ(settings().settingsDraft().draft.maxSeconds, QStringLiteral("300"));
    EXPECT_EQ(settings().settingsDraft().draft.hotkey, k.normalized);
    EXPECT_FALSE(settings().settingsDraft().hasUnsavedChanges(state().config()));
}

TEST_F(SettingsSave, AfterASaveEveryFieldShowsTheStoredValue)
{
    // Texts the save reads back to what was already stored: the configuration does not
    // change, yet the draft must show the stored form and hold no unsaved change.
    const struct {
        const char* name;
        std::function<void(SettingsDraft&)> type;
    } cases[] = {
        {"seconds that are no number", [](SettingsDraft& d) { d.maxSeconds = "abc"; }},
        {"seconds raised to the least", [](SettingsDraft& d) { d.maxSeconds = "5"; }},
        {"seconds with blanks around", [](SettingsDraft& d) { d.maxSeconds = " 10 "; }},
        {"a key in capitals", [](SettingsDraft& d) { d.hotkey = "SHIFT+CMD+SPACE"; }},
        {"a model with blanks around", [](SettingsDraft& d) { d.editModel = " default "; }},
        {"an unknown barPosition", [](SettingsDraft& d) { d.barPosition = "middle"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(AppStateRig::configWith([](AppConfig& config) {
            config.maxSeconds = 10;
            config.unknown.insert(QStringLiteral("failure_dialog"), true);
        }));
        infos.clear();
        edit([&](DesktopSettingsDraft& d) { c.type(d.draft); });
        ASSERT_TRUE(settings().settingsDraft().hasUnsavedChanges(state().config()));
        const AppConfig before = state().config();

        settings().save();

        EXPECT_EQ(infos.size(), 1);
        EXPECT_EQ(state().config(), before);
        EXPECT_EQ(settings().settingsDraft(), DesktopSettingsDraft(state().config()));
        EXPECT_FALSE(settings().settingsDraft().hasUnsavedChanges(state().config()));
    }
}

// A key stored before the capture refused keys that type is not dropped by a save of other
// fields: its row warns about it, and only the user changes it.
TEST_F(SettingsSave, AStoredKeyThatTypesIsKeptAsItIs)
{
    start(AppStateRig::configWith([](AppConfig& c) { c.hotkey = QStringLiteral("a"); }));
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("240"); });

    settings().save();

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(state().config().hotkey, QStringLiteral("a"));
    EXPECT_EQ(state().config().maxSeconds, 240);
    EXPECT_EQ(QJsonDocument::fromJson(configBytes()).object().value("hotkey"), QJsonValue("a"));
}

TEST_F(SettingsSave, AFailedRegistrationOrWriteKeepsFileConfigurationAndKeys)
{
    const HotkeySpec j = HotkeySpec::parse(QStringLiteral("cmd+opt+j"));
    const struct {
        const char* name;
        bool refuseKey; // else the data folder refuses the write
    } cases[] = {{"the desktop refuses the new key", true}, {"the file cannot be written", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(AppConfig::defaults());
        const QByteArray bytes = configBytes();
        const AppConfig before = state().config();
        const Registered keys = registered();
        edit([](DesktopSettingsDraft& d) { d.draft.launcherHotkey = QStringLiteral("cmd+opt+j"); });
        const DesktopSettingsDraft edited = settings().settingsDraft();

        std::optional<ImmutableDirectory> frozen;
        if (c.refuseKey) {
            rig.platform.hotkeys.refusedKeyCodes.insert(j.keyCode);
        } else {
            frozen.emplace(rig.dir.path());
            if (!frozen->active()) {
                std::cout << "cannot make the data directory immutable here\n";
                continue;
            }
        }
        settings().save();
        frozen.reset();
        rig.platform.hotkeys.refusedKeyCodes.clear();

        EXPECT_EQ(infos, QStringList());
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(configBytes(), bytes);
        EXPECT_EQ(state().config(), before);
        EXPECT_EQ(registered(), keys) << "the previous keys are registered again";
        EXPECT_EQ(settings().settingsDraft(), edited);
        infos.clear();
        errors.clear();
    }
}

// The data folder refuses the file: the user reads why and where in Japanese, the log keeps
// an English line, and the draft stays for another try.
TEST_F(SettingsSave, AFailedWriteSaysWhyAndWhereAndIsLogged)
{
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("240"); });
    const DesktopSettingsDraft edited = settings().settingsDraft();
    const QString folder = rig.dir.path();
    {
        ImmutableDirectory frozen(folder);
        if (!frozen.active())
            GTEST_SKIP() << "cannot make the data directory immutable here";
        settings().save();
    }

    EXPECT_EQ(infos, QStringList());
    EXPECT_EQ(errors,
        QStringList{QStringLiteral("フォルダ“") + folder
            + QStringLiteral("”のファイル“config.json”を保存できませんでした。"
                             "書き込む権限がありません。")});
    const QStringList lines = rig.newLogLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("settings: save FAILED: write failed: ") + folder
        + QStringLiteral("/config.json: no permission (errno 1)")))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(settings().settingsDraft(), edited);
}

TEST_F(SettingsSave, AFaultyDraftChangesNothing)
{
    const QByteArray bytes = configBytes();
    const int registrations = rig.platform.hotkeys.registerCalls;
    edit([](DesktopSettingsDraft& d) { d.draft.editHotkey.clear(); });

    settings().save();

    EXPECT_EQ(infos, QStringList());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(rig.platform.hotkeys.registerCalls, registrations);
    EXPECT_EQ(configBytes(), bytes);
    EXPECT_EQ(state().config(), AppConfig::defaults());
}

TEST_F(SettingsSave, DoesNothingWhileAKeyIsCaptured)
{
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("60"); });
    state().hotkeys().beginHotkeyCapture(HotkeyCaptureTarget::edit(), QStringLiteral("x"));
    ASSERT_TRUE(state().hotkeys().hotkeyCaptureTarget());

    settings().save();

    EXPECT_EQ(infos, QStringList());
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(state().config().maxSeconds, AppConfig::defaults().maxSeconds);
    state().hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
}

TEST_F(SettingsSave, WithoutAHookTheOutcomeIsAnAlert)
{
    rig.destroy();
    rig.makeQuiet();
    state().settings().save();
    edit([](DesktopSettingsDraft& d) { d.draft.hotkey = QStringLiteral("cmd+nosuchkey"); });
    state().settings().save();

    ASSERT_EQ(rig.alerts->requests.size(), 2);
    EXPECT_EQ(rig.alerts->requests[0].messageText, QStringLiteral("ボカペル"));
    EXPECT_EQ(rig.alerts->requests[0].style, AlertRequest::Style::informational);
    EXPECT_TRUE(rig.alerts->requests[0].informativeText.startsWith(
        QStringLiteral("保存しました。音声入力 [")));
    EXPECT_EQ(rig.alerts->requests[1].style, AlertRequest::Style::critical);
    EXPECT_EQ(rig.alerts->requests[1].messageText, QStringLiteral("ボカペル"));
}

// A zoom leaves the draft alone; a theme and an appearance chosen meanwhile come into it
// beside the user's edits, which stay unsaved.
TEST_F(SettingsSave, AThemeChangeComesIntoTheDraftBesideTheEditsAZoomChangeLeavesIt)
{
    edit([](DesktopSettingsDraft& d) { d.draft.maxSeconds = QStringLiteral("77"); });

    state().shell().applyZoom(1.25, true);
    ASSERT_EQ(state().config().uiScale, 1.25);
    EXPECT_EQ(settings().settingsDraft().draft.maxSeconds, QStringLiteral("77"));

    state().shell().updateTheme(QStringLiteral("none"));
    state().shell().updateAppearance(QStringLiteral("light"));
    ASSERT_EQ(state().config().theme, QStringLiteral("none"));
    EXPECT_TRUE(settings().settingsDraft().hasUnsavedChanges(state().config()));
    EXPECT_EQ(settings().settingsDraft().draft.maxSeconds, QStringLiteral("77"));
    EXPECT_EQ(settings().settingsDraft().draft.theme, QStringLiteral("none"));
    EXPECT_EQ(settings().settingsDraft().draft.appearance, QStringLiteral("light"));
}

TEST_F(SettingsSave, EachHotkeyFieldReadsAndWritesItsOwnDraftText)
{
    using T = HotkeyCaptureTarget;
    const struct {
        T target;
        std::function<QString(const SettingsDraft&)> field;
    } cases[] = {
        {T::dictate(), [](const SettingsDraft& d) { return d.hotkey; }},
        {T::edit(), [](const SettingsDraft& d) { return d.editHotkey; }},
        {T::filePage(), [](const SettingsDraft& d) { return d.filePageHotkey; }},
        {T::launcher(), [](const SettingsDraft& d) { return d.launcherHotkey; }},
        {T::screenshot(), [](const SettingsDraft& d) { return d.screenshotHotkey; }},
        {T::custom(0), [](const SettingsDraft& d) { return d.customPrompts[0].hotkey; }},
        {T::custom(4), [](const SettingsDraft& d) { return d.customPrompts[4].hotkey; }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString text = QStringLiteral("ctrl+f%1").arg(++n);
        settings().assign(text, c.target);
        EXPECT_EQ(c.field(settings().settingsDraft().draft), text) << n;
        EXPECT_EQ(settings().draftValue(c.target), text) << n;
    }
    // Every field kept its own text.
    n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.field(settings().settingsDraft().draft), QStringLiteral("ctrl+f%1").arg(++n));

    const DesktopSettingsDraft before = settings().settingsDraft();
    settings().assign(QStringLiteral("ctrl+f1"), T::custom(5));
    settings().assign(QStringLiteral("ctrl+f1"), T::custom(-1));
    EXPECT_EQ(settings().settingsDraft(), before);
    EXPECT_EQ(settings().draftValue(T::custom(7)), QString());
}

} // namespace
