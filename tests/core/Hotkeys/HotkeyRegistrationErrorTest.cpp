#include "Hotkeys/HotkeyRegistrationError.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyRegistrationFailureState.h"
#include "Hotkeys/HotkeySaveErrorMessage.h"
#include "Settings/AppConfig.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using Target = HotkeyRegistrationTarget;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(HotkeyRegistrationTarget, IdsAndLabels)
{
    struct Case {
        Target target;
        quint32 id;
        const char* label;
    };
    const Case cases[] = {
        {Target::dictate(), 1, "音声入力キー"},
        {Target::edit(), 2, "編集キー"},
        {Target::custom(0), 3, "カスタム1"},
        {Target::custom(4), 7, "カスタム5"},
        {Target::filePage(), 8, "ファイル起こしを開く"},
        {Target::launcher(), 9, "ランチャーを開く"},
        {Target::screenshot(), 10, "スクリーンショットを撮る"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.target.carbonID(), c.id);
        EXPECT_EQ(c.target.label(), u(c.label));
    }
    EXPECT_EQ(Target::custom(2).captureTarget(), HotkeyCaptureTarget::custom(2));
    EXPECT_NE(Target::custom(2).captureTarget(), HotkeyCaptureTarget::custom(3));
    EXPECT_EQ(Target::screenshot().captureTarget(), HotkeyCaptureTarget::screenshot());

    // Sorted containers keep the fields apart and in declaration order.
    QMap<HotkeyCaptureTarget, int> byField{{HotkeyCaptureTarget::custom(1), 1},
        {HotkeyCaptureTarget::screenshot(), 2}, {HotkeyCaptureTarget::custom(0), 3},
        {HotkeyCaptureTarget::dictate(), 4}, {HotkeyCaptureTarget::custom(1), 5}};
    EXPECT_EQ(byField.values(), QList<int>({4, 3, 5, 2}));
}

TEST(HotkeySaveErrorMessage, SystemShortcutLinesFirstThenOneLineOfRefusedKeys)
{
    struct Case {
        const char* name;
        QList<HotkeySaveFailure> failures;
        const char* expected;
    };
    const Case cases[] = {
        {"both kinds",
            {{Target::dictate(), u("Super+Space"), u("Spotlight 検索を表示")},
                {Target::edit(), u("Alt+Shift+Space"), std::nullopt},
                {Target::custom(0), u("Super+1"), std::nullopt}},
            "音声入力キー Super+Space はデスクトップの『Spotlight 検索を表示』に割り当て済みです。"
            "別のキーにしてください\n"
            "編集キー Alt+Shift+Space ／ カスタム1 Super+1 は使えません。他のアプリかデスクトップ"
            "が使っています。別のキーにしてください"},
        {"system lines keep their order after a refused key",
            {{Target::launcher(), u("Alt+Super+Space"), std::nullopt},
                {Target::screenshot(), u("Shift+Super+4"), u("画面")},
                {Target::custom(1), u("Super+2"), u("デスクトップ2")}},
            "スクリーンショットを撮る Shift+Super+4 はデスクトップ"
            "の『画面』に割り当て済みです。別のキーにしてください\n"
            "カスタム2 Super+2 "
            "はデスクトップの『デスクトップ2』に割り当て済みです。別のキーにしてください\n"
            "ランチャーを開く Alt+Super+Space は使えません。他のアプリかデスクトップ"
            "が使っています。別のキーにしてください"},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HotkeySaveErrorMessage::text(c.failures), u(c.expected));
    }
    // The separator is a full-width solidus between ASCII blanks.
    QString joined = HotkeySaveErrorMessage::text(
        {{Target::edit(), u("A"), std::nullopt}, {Target::dictate(), u("B"), std::nullopt}});
    EXPECT_TRUE(joined.startsWith(QStringLiteral("編集キー A \uFF0F 音声入力キー B は")))
        << joined.toStdString();
}

TEST(HotkeyRegistrationError, DescribedFillsInTheKeysOfTheFailedTargets)
{
    const auto assignments = HotkeyAssignmentValidator::assignments(AppConfig{});

    auto screenshot = HotkeyRegistrationError::forTargets({Target::screenshot()});
    EXPECT_TRUE(screenshot.failures().isEmpty());
    EXPECT_EQ(screenshot.description(), QString());
    auto described = screenshot.described(assignments);
    EXPECT_EQ(described.failures(),
        QList<HotkeySaveFailure>({{Target::screenshot(), u("Alt+Super+4"), std::nullopt}}));
    EXPECT_EQ(described.failedTargets(), QList<Target>{Target::screenshot()});
    EXPECT_EQ(described.description(),
        u("スクリーンショットを撮る Alt+Super+4 は使えません。他のアプリかデスクトップ"
          "が使っています。別のキーにしてください"));

    // A target without an assignment is dropped; an error that knows its failures stays.
    auto partly = HotkeyRegistrationError::forTargets({Target::filePage(), Target::edit()})
                      .described(assignments);
    EXPECT_EQ(partly.failedTargets(), QList<Target>{Target::edit()});
    HotkeyRegistrationError known({{Target::dictate(), u("X"), u("名前")}});
    EXPECT_EQ(known.described(assignments), known);
}

TEST(HotkeyRegistrationFailureState, ShowsEachFailedKeyOnceWithItsLabel)
{
    AppConfig config;
    config.customPrompts[2].hotkey = u("bogus");
    config.customPrompts[0].hotkey = u("ctrl+shift+1");
    config.filePageHotkey = u("cmd+f");

    HotkeyRegistrationFailureState state(config,
        {Target::launcher(), Target::dictate(), Target::launcher(), Target::custom(2),
            Target::custom(0), Target::filePage(), Target::custom(9), Target::edit(),
            Target::screenshot()});

    EXPECT_EQ(state.failedTargets,
        QList<Target>({Target::launcher(), Target::dictate(), Target::custom(2), Target::custom(0),
            Target::filePage(), Target::custom(9), Target::edit(), Target::screenshot()}));
    EXPECT_EQ(state.keyDisplays,
        QList<QString>({u("ランチャーを開く Alt+Super+Space"), u("Shift+Super+Space"),
            u("カスタム3 BOGUS"), u("カスタム1 Ctrl+Shift+1"), u("ファイル起こしを開く Super+F"),
            u("カスタム10 "), u("Alt+Shift+Space"), u("スクリーンショットを撮る Alt+Super+4")}));
    EXPECT_EQ(state.captureTarget(), HotkeyCaptureTarget::dictate());
}

TEST(HotkeyRegistrationFailureState, CaptureTargetIsTheFailedFieldWithTheSmallestId)
{
    AppConfig config;
    EXPECT_EQ(HotkeyRegistrationFailureState(config, {}).captureTarget(), std::nullopt);
    EXPECT_EQ(HotkeyRegistrationFailureState(
                  config, {Target::screenshot(), Target::custom(3), Target::filePage()})
                  .captureTarget(),
        HotkeyCaptureTarget::custom(3));
    EXPECT_EQ(HotkeyRegistrationFailureState(config, {Target::screenshot()}).keyDisplays,
        QList<QString>{u("スクリーンショットを撮る Alt+Super+4")});
}

} // namespace
