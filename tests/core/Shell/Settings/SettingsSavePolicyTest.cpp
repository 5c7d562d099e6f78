#include "Shell/Settings/SettingsSavePolicy.h"

#include "Dictation/PromptBuilder.h"
#include "Foundation/LocalizedError.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Hotkeys/HotkeySpec.h"
#include "Settings/ScreenshotFilename.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The desktop holds ctrl+alt+t, whatever the text.
std::optional<QString> terminalShortcut(const HotkeySpec& spec)
{
    if (spec == HotkeySpec::parse(QStringLiteral("ctrl+opt+t")))
        return QStringLiteral("端末を開く");
    return std::nullopt;
}

AppConfig saving(const DesktopSettingsDraft& draft, const AppConfig& current)
{
    return SettingsSavePolicy::nextConfig(draft, current, terminalShortcut);
}

// The message of the error the save stops with; empty when it passes.
QString saveError(const DesktopSettingsDraft& draft, const AppConfig& current)
{
    try {
        saving(draft, current);
    } catch (const LocalizedError& error) {
        return error.description();
    }
    return {};
}

TEST(SettingsSavePolicy, ReadsTheTypedSecondsAsAWholeNumberOfAtLeastTen)
{
    const struct {
        const char* typed;
        qint64 saved;
        qint64 expected;
    } cases[] = {
        {" 300 ", 180, 300}, {"\n42\t", 180, 42}, {"+60", 180, 60}, {"11", 180, 11},
        {"10", 180, 10}, {"5", 180, 10}, {"0", 180, 10}, {"-20", 180, 10}, {"", 180, 180},
        {"abc", 180, 180}, {"3.5", 180, 180}, {"1 0", 180, 180},
        // As an input method types them: full-width digits and signs, ideographic blanks.
        {"９０", 180, 90}, {"\u3000６０\u3000", 180, 60}, {"＋１２０", 180, 120},
        {"－２０", 180, 10}, {"1２3", 180, 123}, {"６０秒", 180, 180}, {"\u3000", 180, 180},
        {"٣٠", 180, 180}, // digits of other scripts are not read
        {"99999999999999999999", 180, 180}, {"9223372036854775807", 180, 9223372036854775807},
        {"", 4, 10}, // a saved value below the floor is raised as well
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsSavePolicy::maxSeconds(QString::fromUtf8(c.typed), c.saved), c.expected)
            << '"' << c.typed << '"';
    }
}

TEST(SettingsSavePolicy, SaysWhenTheTypedSecondsKeepTheSavedValue)
{
    const struct {
        const char* typed;
        qint64 saved;
        const char* notice;
    } cases[] = {
        {"abc", 180, "整数として読めないため、180 秒のままにしました"},
        {"3.5", 240, "整数として読めないため、240 秒のままにしました"},
        {"99999999999999999999", 180, "整数として読めないため、180 秒のままにしました"},
        {"", 180, "空欄のため、180 秒のままにしました"},
        {" \u3000", 180, "空欄のため、180 秒のままにしました"},
        {"", 4, "空欄のため、10 秒のままにしました"}, // the value the save stores
        {"60", 180, ""}, {"６０", 180, ""},
        {"5", 180, ""}, // raised to the least, as the row's help says
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsSavePolicy::keptSecondsNotice(QString::fromUtf8(c.typed), c.saved),
            QString::fromUtf8(c.notice))
            << '"' << c.typed << '"';
    }
}

TEST(SettingsSavePolicy, NormalisesEachFieldOnTheWayIntoTheConfiguration)
{
    const AppConfig base = AppConfig::defaults();
    const QString luna = QStringLiteral("gpt-6-luna");
    const struct {
        const char* name;
        std::function<void(AppConfig& current, DesktopSettingsDraft& draft)> edit;
        std::function<void(const AppConfig& saved)> check;
    } cases[] = {
        {"both screenshot destinations off keep the clipboard",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.screenshotToClipboard = false;
                d.draft.screenshotToDesktop = false;
            },
            [](const AppConfig& s) {
                EXPECT_TRUE(s.screenshotToClipboard);
                EXPECT_FALSE(s.screenshotToDesktop);
            }},
        {"only the Desktop is kept as chosen",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.screenshotToClipboard = false;
                d.draft.screenshotToDesktop = true;
            },
            [](const AppConfig& s) {
                EXPECT_FALSE(s.screenshotToClipboard);
                EXPECT_TRUE(s.screenshotToDesktop);
            }},
        {"appearance and theme come from the configuration, normalised",
            [](AppConfig& c, DesktopSettingsDraft& d) {
                c.appearance = QStringLiteral("Dark");
                c.theme = QStringLiteral("no-such-theme");
                d.draft.appearance = QStringLiteral("light");
                d.draft.theme = QStringLiteral("none");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.appearance, QStringLiteral("system"));
                EXPECT_EQ(s.theme, QStringLiteral("paw"));
            }},
        {"a template with blanks around it is kept as typed, a blank one is the default",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.screenshotFilenameTemplate = QStringLiteral("  shot {HH.mm} ");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.screenshotFilenameTemplate, QStringLiteral("  shot {HH.mm} "));
            }},
        {"a blank template is the default one",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.screenshotFilenameTemplate = QStringLiteral("   ");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.screenshotFilenameTemplate,
                    ScreenshotFilename::normalizedTemplate(QString()));
            }},
        {"closed sets take only their exact texts",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.recordStyle = QStringLiteral("Hold");
                d.draft.barPosition = QStringLiteral("bottom_center");
                d.draft.audioRetention = QStringLiteral("ALL");
                d.draft.dictateStyle = QStringLiteral("verbatim");
                d.draft.screenshotFormat = QStringLiteral("jpg");
                d.draft.crashReportPolicy = QStringLiteral("sometimes");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.recordStyle, QStringLiteral("toggle"));
                EXPECT_EQ(s.barPosition, QStringLiteral("bottom_center"));
                EXPECT_EQ(s.audioRetention, QStringLiteral("failed"));
                EXPECT_EQ(s.dictateStyle, QStringLiteral("verbatim"));
                EXPECT_EQ(s.screenshotFormat, QStringLiteral("png"));
                EXPECT_EQ(s.crashReportPolicy, QStringLiteral("ask"));
            }},
        {"models become a preset id of their use or default",
            [luna](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.model = QStringLiteral(" ") + luna + QStringLiteral(" ");
                d.draft.editModel = QStringLiteral("gpt-transcribe"); // dictation only
                d.draft.fileModel = QStringLiteral("gpt-6.1-terra"); // retired
                d.draft.customModels = {QStringLiteral("no-such-model"), QString()};
            },
            [luna](const AppConfig& s) {
                EXPECT_EQ(s.model, luna);
                EXPECT_EQ(s.editModel, QStringLiteral("default"));
                EXPECT_EQ(s.fileModel, luna);
                EXPECT_EQ(s.customModels, QStringList(5, QStringLiteral("default")));
            }},
        {"hotkeys are stored in their normalised text, empty optional ones stay empty",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.hotkey = QStringLiteral("Cmd+Shift+K");
                d.draft.launcherHotkey.clear();
                d.draft.screenshotHotkey.clear();
                d.draft.customPrompts[1].hotkey = QStringLiteral("CTRL+F5");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.hotkey, QStringLiteral("cmd+shift+k"));
                EXPECT_EQ(s.launcherHotkey, QString());
                EXPECT_EQ(s.screenshotHotkey, QString());
                EXPECT_EQ(s.customPrompts[1].hotkey, QStringLiteral("ctrl+f5"));
            }},
        {"a prompt equal to the built-in instruction is stored empty, any other as typed",
            [](AppConfig&, DesktopSettingsDraft& d) {
                d.draft.customPrompts[0].prompt = PromptBuilder::defaultInstruction();
                d.draft.customPrompts[2].prompt
                    = PromptBuilder::defaultInstruction() + QStringLiteral(" ");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.customPrompts.size(), 5);
                EXPECT_EQ(s.customPrompts[0].prompt, QString());
                EXPECT_EQ(s.customPrompts[2].prompt,
                    PromptBuilder::defaultInstruction() + QStringLiteral(" "));
            }},
        {"the draft's own fields and the failure dialog switch; the rest is kept",
            [](AppConfig& c, DesktopSettingsDraft& d) {
                c.uiScale = 1.25;
                c.barOrigin = StoredBarOrigin{3, 4};
                c.unknown.insert(QStringLiteral("future_key"), 7);
                d.failureDialog = false;
                d.billingGuidanceDismissed = true;
                d.draft.inputDevice = QStringLiteral("usb-mic");
            },
            [](const AppConfig& s) {
                EXPECT_EQ(s.unknown.value(QStringLiteral("failure_dialog")), QJsonValue(false));
                EXPECT_EQ(s.unknown.value(QStringLiteral("future_key")), QJsonValue(7));
                EXPECT_TRUE(s.billingGuidanceDismissed);
                EXPECT_EQ(s.inputDevice, QStringLiteral("usb-mic"));
                EXPECT_EQ(s.uiScale, 1.25);
                EXPECT_EQ(s.barOrigin, (StoredBarOrigin{3, 4}));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig current = base;
        DesktopSettingsDraft draft(current);
        c.edit(current, draft);
        c.check(saving(draft, current));
    }
}

TEST(SettingsSavePolicy, StopsAtTheFirstFaultyFieldInOrder)
{
    const AppConfig current = AppConfig::defaults();
    const QString duplicate = QStringLiteral("同じキーが複数の項目に割り当てられています");
    const struct {
        const char* name;
        std::function<void(DesktopSettingsDraft&)> edit;
        // A piece of the expected message; empty: the save passes.
        QString message;
    } cases[] = {
        {"an empty dictation key", [](DesktopSettingsDraft& d) { d.draft.hotkey.clear(); },
            QStringLiteral("?")},
        {"an empty edit key", [](DesktopSettingsDraft& d) { d.draft.editHotkey.clear(); },
            QStringLiteral("?")},
        {"the launcher before slot 2",
            [](DesktopSettingsDraft& d) {
                d.draft.launcherHotkey = QStringLiteral("cmd+foo");
                d.draft.customPrompts[1].hotkey = QStringLiteral("cmd+bar");
            },
            QStringLiteral("foo")},
        {"slot 2 before a shared key",
            [](DesktopSettingsDraft& d) {
                d.draft.customPrompts[1].hotkey = QStringLiteral("cmd+bar");
                d.draft.filePageHotkey = d.draft.hotkey;
            },
            QStringLiteral("bar")},
        {"the launcher's key in slot 2",
            [](DesktopSettingsDraft& d) {
                d.draft.launcherHotkey = QStringLiteral("cmd+opt+space");
                d.draft.customPrompts[1].hotkey = QStringLiteral("Opt+Cmd+Space");
            },
            // The refusal names the rows that hold the key.
            duplicate + QStringLiteral("：『カスタム2』と『ランチャーを開く』（Alt+Super+Space）")},
        {"a key changed to a desktop shortcut",
            [](DesktopSettingsDraft& d) { d.draft.filePageHotkey = QStringLiteral("ctrl+opt+t"); },
            QStringLiteral("端末を開く")},
        {"all optional keys empty",
            [](DesktopSettingsDraft& d) {
                d.draft.filePageHotkey.clear();
                d.draft.launcherHotkey.clear();
                d.draft.screenshotHotkey.clear();
            },
            QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopSettingsDraft draft(current);
        c.edit(draft);
        const QString error = saveError(draft, current);
        if (c.message.isEmpty())
            EXPECT_EQ(error, QString());
        else if (c.message == u"?")
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
}

TEST(SettingsSavePolicy, AKeyTheDesktopTookSinceItWasSavedStillSaves)
{
    AppConfig current = AppConfig::defaults();
    current.filePageHotkey = QStringLiteral("ctrl+opt+t");
    DesktopSettingsDraft draft(current);
    draft.draft.maxSeconds = QStringLiteral("60");
    EXPECT_EQ(saving(draft, current).filePageHotkey, QStringLiteral("ctrl+opt+t"));
}

TEST(SettingsSavePolicy, TheNoticeNamesBothKeysAsTheyAreShown)
{
    AppConfig saved = AppConfig::defaults();
    saved.editHotkey = QStringLiteral("cmd+return"); // not a key this desktop names
    EXPECT_EQ(SettingsSavePolicy::savedNotice(saved),
        QStringLiteral("保存しました。音声入力 [") + HotkeyDisplayText::of(saved.hotkey)
            + QStringLiteral("] ／ 選択編集 [") + HotkeyDisplayText::of(saved.editHotkey)
            + QStringLiteral("]"));
    EXPECT_TRUE(
        SettingsSavePolicy::savedNotice(saved).contains(QStringLiteral("Shift+Super+Space")));
}

} // namespace
