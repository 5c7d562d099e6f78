// test-labels: phone
#include "Phone/Bridge/KeyboardPanel.h"
#include "Phone/Compose/RewritePolicy.h"

#include "support/BridgeStates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace vocapel;
using namespace vocapel::test;
using namespace Qt::StringLiterals;
using Action = KeyboardPrimaryAction;
using Button = KeyboardPanelModel::Button;

namespace vocapel {

void PrintTo(const KeyboardPanelModel& model, std::ostream* os)
{
    const auto button = [](const Button& b) {
        return b.title.toStdString() + (b.action ? "/" + std::to_string(int(*b.action)) : "/-");
    };
    *os << '"' << model.status.toStdString() << "\" " << button(model.primary) << ' '
        << (model.secondary ? button(*model.secondary) : "none");
}

} // namespace vocapel

namespace {

constexpr double now = 1000;

const Button start{u"🎤 録音開始"_s, Action::startRecording};
const Button openApp{u"🎤 録音開始"_s, Action::openApp};
const Button paste{u"貼り付け"_s, Action::insertPending};
const Button replace{u"置き換える"_s, Action::insertPending};
const Button cancel{u"✕"_s, Action::cancelRecording};
const Button mic{u"🎤"_s, Action::startRecording};

KeyboardPanelModel panel(const QString& status, const Button& primary,
    const std::optional<Button>& secondary = std::nullopt)
{
    return {status, std::nullopt, primary, secondary};
}

BridgeResult result(const QString& text, double createdAt = 900)
{
    BridgeResult r = bridgeResult(u"r1"_s, text, createdAt);
    r.commandID = u"c1"_s;
    return r;
}

BridgeResult edit(std::optional<qint64> targetCount)
{
    BridgeResult r = result(u"直した"_s);
    r.kind = u"edit"_s;
    r.targetCount = targetCount;
    return r;
}

struct Facts {
    bool fullAccess = true;
    std::optional<QString> consumed;
    std::optional<QString> awaiting;
    bool visible = true;
};

KeyboardPanelModel reduced(const KeyboardBridgeState& state, const Facts& facts = {})
{
    return KeyboardPanelReducer::reduce(
        state, facts.fullAccess, facts.consumed, facts.awaiting, facts.visible, now);
}

} // namespace

TEST(KeyboardPanel, TheFirstMatchingRowGivesThePanel)
{
    const auto state = [](auto change) {
        KeyboardBridgeState s = bareBridgeState(now);
        change(s);
        return s;
    };
    const QString fullAccess
        = u"フルアクセスが必要です。ボカペル本体 → 設定タブ → 設定アプリを開く"_s;
    const QString longError = QString(u'あ').repeated(70);
    struct Case {
        const char* name;
        KeyboardBridgeState state;
        Facts facts;
        KeyboardPanelModel expected;
    };
    const Case cases[] = {
        {"no full access, even while recording",
            state([](auto& s) { s.phase = BridgePhase::recording; }), {.fullAccess = false},
            panel(fullAccess, {u"フルアクセスを許可する"_s, Action::openSetup})},
        {"written 4.9 s ago", state([](auto& s) { s.updatedAt = now - 4.9; }), {},
            panel({}, start)},
        {"written 5.0 s ago", state([](auto& s) { s.updatedAt = now - 5; }), {},
            panel({}, openApp)},
        {"closed session with a pending result", state([](auto& s) {
             s.sessionActive = false;
             s.lastResult = result(u"abc"_s);
         }),
            {}, panel({}, openApp, paste)},
        {"closed session, result inserted", state([](auto& s) {
             s.sessionActive = false;
             s.lastResult = result(u"abc"_s);
         }),
            {.consumed = u"r1"_s}, panel({}, openApp)},
        {"session ends now, while recording", state([](auto& s) {
             s.sessionEndsAt = now;
             s.phase = BridgePhase::recording;
         }),
            {}, panel({}, openApp)},
        {"recording, dictation", state([](auto& s) {
             s.phase = BridgePhase::recording;
             s.recordingStartedAt = now - 95.4;
         }),
            {},
            panel(u"● 音声入力中 1:35"_s, {u"■ 停止して文字起こし"_s, Action::stopRecording},
                cancel)},
        {"recording, custom, 3725 s", state([](auto& s) {
             s.phase = BridgePhase::recording;
             s.mode = u"custom"_s;
             s.recordingStartedAt = now - 3725;
         }),
            {},
            panel(u"● カスタム音声入力 62:05"_s, {u"■ 停止して文字起こし"_s, Action::stopRecording},
                cancel)},
        {"recording, edit, no start time", state([](auto& s) {
             s.phase = BridgePhase::recording;
             s.mode = u"edit"_s;
         }),
            {},
            panel(u"● 話して直す 0:00"_s, {u"■ 停止して文字起こし"_s, Action::stopRecording},
                cancel)},
        {"processing an edit", state([](auto& s) {
             s.phase = BridgePhase::processing;
             s.mode = u"edit"_s;
         }),
            {}, panel(u"直しています…"_s, {u"直しています…"_s, std::nullopt}, cancel)},
        {"processing a dictation", state([](auto& s) { s.phase = BridgePhase::processing; }), {},
            panel(u"文字起こし中…"_s, {u"文字起こし中…"_s, std::nullopt}, cancel)},
        {"179.9 s of the session left", state([](auto& s) { s.sessionEndsAt = now + 179.9; }), {},
            panel({}, openApp)},
        {"180 s of the session left", state([](auto& s) { s.sessionEndsAt = now + 180; }), {},
            panel({}, start)},
        {"short session left, result pending", state([](auto& s) {
             s.sessionEndsAt = now + 10;
             s.lastResult = result(u"abc"_s);
         }),
            {}, panel({}, openApp, paste)},
        {"error newer than the result", state([&](auto& s) {
             s.lastResult = result(u"abc"_s, 900);
             s.lastError = longError;
             s.lastErrorAt = 950;
         }),
            {.consumed = u"r1"_s}, panel(u"⚠ "_s + longError.left(60), start)},
        {"newer error with a pending result", state([](auto& s) {
             s.lastResult = result(u"abc"_s, 900);
             s.lastError = u"失敗"_s;
             s.lastErrorAt = 950;
         }),
            {}, panel(u"⚠ 失敗"_s, start, paste)},
        {"error older than the result", state([](auto& s) {
             s.lastResult = result(u"abc"_s, 900);
             s.lastError = u"失敗"_s;
             s.lastErrorAt = 900;
         }),
            {.consumed = u"r1"_s}, panel({}, start)},
        {"error without a time and no result", state([](auto& s) { s.lastError = u"失敗"_s; }), {},
            panel({}, start)},
        {"error with a time and no result", state([](auto& s) {
             s.lastError = u"失敗"_s;
             s.lastErrorAt = 1;
         }),
            {}, panel(u"⚠ 失敗"_s, start)},
        {"pending result of 12 characters",
            state([](auto& s) { s.lastResult = result(u"か\u3099"_s.repeated(12)); }), {},
            panel(u"結果あり（12 文字）"_s, paste, mic)},
        {"pending result inserted by the keyboard itself", state([](auto& s) {
             s.autoInsert = true;
             s.lastResult = result(u"abc"_s);
         }),
            {.awaiting = u"c1"_s}, panel({}, start)},
        {"auto insert, keyboard hidden", state([](auto& s) {
             s.autoInsert = true;
             s.lastResult = result(u"abc"_s);
         }),
            {.awaiting = u"c1"_s, .visible = false}, panel(u"結果あり（3 文字）"_s, paste, mic)},
        {"edit of 501 characters", state([](auto& s) { s.lastResult = edit(501); }), {},
            panel(u"結果あり（3 文字）"_s, replace, mic)},
        {"edit of 500 characters", state([](auto& s) { s.lastResult = edit(500); }), {},
            panel(u"結果あり（3 文字）"_s, paste, mic)},
        {"edit without a count", state([](auto& s) { s.lastResult = edit(std::nullopt); }), {},
            panel(u"結果あり（3 文字）"_s, paste, mic)},
        {"result inserted", state([](auto& s) { s.lastResult = result(u"abc"_s); }),
            {.consumed = u"r1"_s}, panel({}, start)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reduced(c.state, c.facts), c.expected);
    }
}

TEST(KeyboardPanel, AutoInsertNeedsEveryCondition)
{
    KeyboardBridgeState ready = bareBridgeState(now);
    ready.autoInsert = true;
    ready.lastResult = result(u"abc"_s);
    const std::optional<QString> awaiting = u"c1"_s;
    EXPECT_TRUE(KeyboardPanelReducer::shouldAutoInsert(ready, std::nullopt, awaiting, true));
    EXPECT_TRUE(KeyboardPanelReducer::shouldAutoInsert(ready, u"r0"_s, awaiting, true));

    struct Case {
        const char* name;
        KeyboardBridgeState state;
        std::optional<QString> consumed;
        std::optional<QString> awaiting;
        bool visible;
    };
    const auto with = [&](auto change) {
        KeyboardBridgeState s = ready;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"auto insert off", with([](auto& s) { s.autoInsert = false; }), {}, awaiting, true},
        {"hidden", ready, {}, awaiting, false},
        {"no result", with([](auto& s) { s.lastResult.reset(); }), {}, awaiting, true},
        {"already inserted", ready, u"r1"_s, awaiting, true},
        {"long rewrite", with([](auto& s) { s.lastResult = edit(501); }), {}, awaiting, true},
        {"nothing awaited", ready, {}, std::nullopt, true},
        {"another command", ready, {}, u"c2"_s, true},
        {"result without command", with([](auto& s) { s.lastResult->commandID.reset(); }), {},
            awaiting, true},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(
            KeyboardPanelReducer::shouldAutoInsert(c.state, c.consumed, c.awaiting, c.visible))
            << c.name;
    }
}

TEST(KeyboardPanel, RewriteIsOfferedOnlyWhenNothingIsUnderWay)
{
    KeyboardBridgeState idle = bareBridgeState(now);
    KeyboardBridgeState withResult = idle;
    withResult.lastResult = result(u"abc"_s);
    KeyboardBridgeState recording = idle;
    recording.phase = BridgePhase::recording;
    struct Case {
        const char* name;
        KeyboardBridgeState state;
        bool selection;
        std::optional<QString> consumed;
        std::optional<QString> awaiting;
        bool shown;
    };
    const Case cases[] = {
        {"idle with a selection", idle, true, {}, {}, true},
        {"no selection", idle, false, {}, {}, false},
        {"recording", recording, true, {}, {}, false},
        {"awaiting a result", idle, true, {}, u"c1"_s, false},
        {"unconsumed result", withResult, true, {}, {}, false},
        {"another result consumed", withResult, true, u"r0"_s, {}, false},
        {"result consumed", withResult, true, u"r1"_s, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            KeyboardPanelReducer::shouldShowRewrite(c.state, c.selection, c.consumed, c.awaiting),
            c.shown)
            << c.name;
    }
}

TEST(RewriteOwner, StopKeyFollowsModeThenScope)
{
    using StopKey = RewriteOwner::StopKey;
    struct Case {
        std::optional<QString> scope;
        QString mode;
        bool hasRewriteAll;
        qint64 slot;
        QList<qint64> keySlots;
        StopKey expected;
    };
    const Case cases[] = {
        {std::nullopt, u"custom"_s, false, 7, {1, 3}, StopKey::dictateCustom(1)},
        {std::nullopt, u"custom"_s, false, 7, {2, 3}, StopKey::mic()},
        {u"all"_s, u"custom"_s, true, 3, {1, 3}, StopKey::dictateCustom(3)},
        {u"all"_s, u"custom"_s, true, 4, {1, 3}, StopKey::mic()},
        {u"all"_s, u"dictate"_s, false, 1, {}, StopKey::rewriteAll()},
        {u"selection"_s, u"edit"_s, true, 1, {}, StopKey::mic()},
        {std::nullopt, u"edit"_s, true, 1, {}, StopKey::rewriteAll()},
        {u"word"_s, u"edit"_s, true, 1, {}, StopKey::rewriteAll()},
        {std::nullopt, u"edit"_s, false, 1, {}, StopKey::mic()},
        {std::nullopt, u"dictate"_s, true, 1, {1}, StopKey::mic()},
    };
    for (const Case& c : cases) {
        const StopKey key
            = RewriteOwner::stopKey(c.scope, c.mode, c.hasRewriteAll, c.slot, c.keySlots);
        EXPECT_TRUE(key == c.expected) << c.mode.toStdString() << ' ' << c.slot;
    }
}

TEST(RewritePolicy, AppliesOnlyToTheTextItWasMadeFor)
{
    const std::optional<QString> none;
    struct Case {
        const char* name;
        std::optional<QString> scope, selected, before, after, target;
        std::optional<qint64> count;
        bool applies;
    };
    const Case cases[] = {
        {"all, count matches", u"all"_s, none, u"abc"_s, u"de"_s, none, 5, true},
        {"all, count differs", u"all"_s, none, u"abc"_s, u"de"_s, none, 4, false},
        {"all, no count", u"all"_s, none, u"abc"_s, u"de"_s, u"abcde"_s, std::nullopt, false},
        {"all, empty", u"all"_s, none, none, none, none, 0, false},
        {"all, counted in characters", u"all"_s, none, u"か\u3099"_s, u"👍🏽"_s, none, 2, true},
        {"all, target differs", u"all"_s, none, u"abc"_s, u"de"_s, u"abcdf"_s, 5, false},
        {"selection, empty", u"selection"_s, u""_s, none, none, none, 0, false},
        {"selection, absent", u"selection"_s, none, u"a"_s, none, none, 1, false},
        {"selection equals target", u"selection"_s, u"abc"_s, none, none, u"abc"_s, std::nullopt,
            true},
        {"selection canonically equal", u"selection"_s, u"が"_s, none, none, u"か\u3099"_s, 9,
            true},
        {"selection differs", u"selection"_s, u"abc"_s, none, none, u"abd"_s, 3, false},
        {"selection by count", u"selection"_s, u"abc"_s, none, none, none, 3, true},
        {"selection, no target or count", u"selection"_s, u"abc"_s, none, none, none, std::nullopt,
            false},
        {"no scope", none, u"abc"_s, none, none, u"abc"_s, 3, false},
        {"other scope", u"word"_s, u"abc"_s, u"abc"_s, none, u"abc"_s, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            RewritePolicy::canApply(c.scope, c.selected, c.before, c.after, c.target, c.count),
            c.applies)
            << c.name;
    }
    EXPECT_EQ(RewritePolicy::maximumTargetCount, 4000);
}
