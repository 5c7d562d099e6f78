// test-labels: phone
#include "Phone/Bridge/KeyboardBridgeCodec.h"

#include "support/BridgeStates.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace vocapel::test;
using namespace Qt::StringLiterals;
using Kind = BridgeCommandKind;

namespace vocapel {

void PrintTo(const KeyboardBridgeCommand& command, std::ostream* os)
{
    *os << KeyboardBridgeCodec::encode(command).toStdString();
}

void PrintTo(const KeyboardBridgeState& state, std::ostream* os)
{
    *os << KeyboardBridgeCodec::encode(state).toStdString();
}

} // namespace vocapel

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

QJsonObject parsed(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QSet<QString> keysOf(const QByteArray& text)
{
    const QStringList keys = parsed(text).keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

// A state text with every required key, the members of `extra` added or replacing them.
QByteArray stateText(const QString& extra = {})
{
    QJsonObject object = parsed(R"({"schema_version":1,"session_active":true,"phase":"idle",)"
                                R"("level":0.5,"auto_insert":false,"updated_at":1000})"_ba);
    const QJsonObject overrides = parsed((u'{' + extra + u'}').toUtf8());
    EXPECT_EQ(overrides.isEmpty(), extra.isEmpty()) << extra.toStdString();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

KeyboardBridgeState fullState()
{
    BridgeResult result = bridgeResult(u"r1"_s, u"こんにちは"_s, 990.5);
    result.commandID = u"c1"_s;
    result.kind = u"edit"_s;
    result.scope = u"all"_s;
    result.targetCount = 42;
    return KeyboardBridgeState(3, true, true, 1900.0, BridgePhase::recording, u"custom"_s, 4,
        995.25, 0.125, u"内蔵マイク"_s, u"paw"_s, result, u"失敗しました"_s, 980.0, 970.0,
        u"network"_s, true, true, 300, 1000.75);
}

} // namespace

TEST(KeyboardBridgeState, RoundTripsEveryFieldThroughItsText)
{
    for (const KeyboardBridgeState& state : {fullState(), bareBridgeState()}) {
        const QByteArray text = KeyboardBridgeCodec::encode(state);
        EXPECT_FALSE(text.contains('\n'));
        EXPECT_EQ(KeyboardBridgeCodec::decode(text), state) << text.toStdString();
    }
}

TEST(KeyboardBridgeState, WritesAllTwentyKeysAndAbsentValuesAsNull)
{
    const QJsonObject object = parsed(KeyboardBridgeCodec::encode(bareBridgeState()));
    EXPECT_EQ(object.size(), 20);
    const QStringList nullKeys{u"session_ends_at"_s, u"recording_started_at"_s, u"input_name"_s,
        u"sticker"_s, u"last_result"_s, u"last_error"_s, u"last_error_at"_s,
        u"last_error_history_ts"_s, u"last_error_kind"_s, u"last_error_retryable"_s};
    for (const QString& key : object.keys())
        EXPECT_EQ(object.value(key).isNull(), nullKeys.contains(key)) << key.toStdString();

    const QJsonObject result
        = parsed(KeyboardBridgeCodec::encode(fullState())).value(u"last_result").toObject();
    EXPECT_EQ(result,
        (QJsonObject{{u"id"_s, u"r1"_s}, {u"text"_s, u"こんにちは"_s}, {u"created_at"_s, 990.5},
            {u"command_id"_s, u"c1"_s}, {u"kind"_s, u"edit"_s}, {u"scope"_s, u"all"_s},
            {u"target_count"_s, 42}}));
    KeyboardBridgeState bare = bareBridgeState();
    bare.lastResult = bridgeResult(u"r"_s, u"t"_s, 1);
    const QJsonObject bareResult
        = parsed(KeyboardBridgeCodec::encode(bare)).value(u"last_result").toObject();
    EXPECT_EQ(bareResult.size(), 7);
    for (const char16_t* key : {u"command_id", u"scope", u"target_count"})
        EXPECT_TRUE(bareResult.value(QStringView(key)).isNull());
}

TEST(KeyboardBridgeState, MissingOptionalKeysTakeTheirFallbacks)
{
    const std::optional<KeyboardBridgeState> state = KeyboardBridgeCodec::decode(stateText());
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->aiConsented);
    EXPECT_EQ(state->mode, u"dictate"_s);
    EXPECT_EQ(state->customSlot(), 1);
    EXPECT_EQ(state->maxSeconds, 180);
    EXPECT_FALSE(state->sessionEndsAt);
    EXPECT_FALSE(state->lastResult);

    const std::optional<KeyboardBridgeState> nulls = KeyboardBridgeCodec::decode(
        stateText(uR"("ai_consented":null,"mode":null,"custom_slot":null,"max_seconds":null,)"
                  uR"("last_result":null,"sticker":null)"_s));
    EXPECT_EQ(nulls, state);
}

TEST(KeyboardBridgeState, AnyCustomSlotOutsideOneToFiveReadsAsOne)
{
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"0", 1}, {"6", 1}, {"-1", 1}, {"\"3\"", 1}, {"null", 1}, {"3.5", 1},
        {"true", 1}, {"1e300", 1}, {"5", 5}, {"2", 2}, {"4.0", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<KeyboardBridgeState> state = KeyboardBridgeCodec::decode(
            stateText(u"\"custom_slot\":"_s + QLatin1String(c.value)));
        ASSERT_TRUE(state);
        EXPECT_EQ(state->customSlot(), c.expected);
    }

    KeyboardBridgeState constructed = fullState();
    constructed.setCustomSlot(9);
    EXPECT_EQ(constructed.customSlot(), 1);
    const KeyboardBridgeState nine(1, true, false, std::nullopt, BridgePhase::idle, u"custom"_s, 9,
        std::nullopt, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, false, 180, 0);
    EXPECT_EQ(nine.customSlot(), 1);
    EXPECT_EQ(parsed(KeyboardBridgeCodec::encode(nine)).value(u"custom_slot"), QJsonValue(1));
}

TEST(KeyboardBridgeState, MissingOrMistypedValuesFailTheRecord)
{
    const char* failing[] = {
        "not json",
        "[1,2]",
        "{}",
        R"({"session_active":true,"phase":"idle","level":0,"auto_insert":false,"updated_at":1})",
        R"({"schema_version":1,"phase":"idle","level":0,"auto_insert":false,"updated_at":1})",
    };
    for (const char* text : failing)
        EXPECT_FALSE(KeyboardBridgeCodec::decode(QByteArray(text))) << text;

    const char* failingExtras[] = {
        R"("schema_version":null)",
        R"("schema_version":1.5)",
        R"("schema_version":"1")",
        R"("session_active":1)",
        R"("phase":"paused")",
        R"("phase":null)",
        R"("level":"loud")",
        R"("auto_insert":null)",
        R"("updated_at":"now")",
        R"("ai_consented":"yes")",
        R"("mode":3)",
        R"("max_seconds":3.5)",
        R"("max_seconds":"180")",
        R"("session_ends_at":"later")",
        R"("input_name":5)",
        R"("last_error_retryable":"no")",
        R"("last_result":"r1")",
        R"("last_result":{"id":"r","created_at":1})",
        R"("last_result":{"id":"r","text":"t","created_at":1,"kind":7})",
        R"("last_result":{"id":"r","text":"t","created_at":1,"target_count":3.5})",
    };
    for (const char* extra : failingExtras)
        EXPECT_FALSE(KeyboardBridgeCodec::decode(stateText(QString::fromUtf8(extra)))) << extra;
}

TEST(KeyboardBridgeState, AResultWithoutKindIsADictation)
{
    const std::optional<KeyboardBridgeState> state = KeyboardBridgeCodec::decode(
        stateText(uR"("last_result":{"id":"r","text":"t","created_at":5,"extra":1})"_s));
    ASSERT_TRUE(state && state->lastResult);
    EXPECT_EQ(*state->lastResult, bridgeResult(u"r"_s, u"t"_s, 5));
    EXPECT_EQ(state->lastResult->kind, u"dictate"_s);
    const QJsonObject written
        = parsed(KeyboardBridgeCodec::encode(*state)).value(u"last_result").toObject();
    EXPECT_EQ(written.value(u"kind"), QJsonValue(u"dictate"_s));
}

TEST(KeyboardBridgeState, ANumberJsonCannotHoldGivesAnEmptyObject)
{
    const auto withLevel = [](double level) {
        KeyboardBridgeState state = bareBridgeState();
        state.level = level;
        return state;
    };
    const auto withUpdate = [](double at) { return bareBridgeState(at); };
    const auto withEnd = [](double at) {
        KeyboardBridgeState state = bareBridgeState();
        state.sessionEndsAt = at;
        return state;
    };
    const auto withResultTime = [](double at) {
        KeyboardBridgeState state = bareBridgeState();
        state.lastResult = bridgeResult(u"r"_s, u"t"_s, at);
        return state;
    };
    for (double bad : {notANumber, infinity, -infinity}) {
        SCOPED_TRACE(bad);
        for (const KeyboardBridgeState& state :
            {withLevel(bad), withUpdate(bad), withEnd(bad), withResultTime(bad)}) {
            EXPECT_EQ(KeyboardBridgeCodec::encode(state), "{}"_ba);
        }
    }
    EXPECT_FALSE(KeyboardBridgeCodec::decode("{}"_ba));
}

TEST(KeyboardBridgeCommand, KeepsOnlyTheValuesThatCountForItsKind)
{
    struct Case {
        const char* name;
        KeyboardBridgeCommand command;
        std::optional<int> slot;
        std::optional<double> historyTS;
        QSet<QString> keys;
    };
    const QSet<QString> base{u"id"_s, u"kind"_s, u"issued_at"_s};
    const Case cases[] = {
        {"stop with stray values",
            {u"c"_s, Kind::stopRecording, 1, u"t"_s, u"all"_s, u"custom"_s, 3, 100.0}, std::nullopt,
            std::nullopt, base},
        {"cancel", {u"c"_s, Kind::cancelRecording, 1, std::nullopt, std::nullopt, u"dictate"_s},
            std::nullopt, std::nullopt, base},
        {"custom without slot",
            {u"c"_s, Kind::startRecording, 1, std::nullopt, std::nullopt, u"custom"_s}, 1,
            std::nullopt, base + QSet{u"mode"_s, u"slot"_s}},
        {"custom slot 7",
            {u"c"_s, Kind::startRecording, 1, std::nullopt, std::nullopt, u"custom"_s, 7}, 1,
            std::nullopt, base + QSet{u"mode"_s, u"slot"_s}},
        {"custom slot 4", {u"c"_s, Kind::startRecording, 1, u"t"_s, u"all"_s, u"custom"_s, 4}, 4,
            std::nullopt, base + QSet{u"mode"_s, u"slot"_s}},
        {"dictate with slot",
            {u"c"_s, Kind::startRecording, 1, std::nullopt, std::nullopt, u"dictate"_s, 2},
            std::nullopt, std::nullopt, base + QSet{u"mode"_s}},
        {"recording without mode",
            {u"c"_s, Kind::startRecording, 1, std::nullopt, std::nullopt, std::nullopt, 2},
            std::nullopt, std::nullopt, base},
        {"rewrite", {u"c"_s, Kind::startRewrite, 1, u"直す"_s, u"selection"_s, u"edit"_s, 2, 50.0},
            std::nullopt, std::nullopt, base + QSet{u"target"_s, u"scope"_s}},
        {"rewrite without scope", {u"c"_s, Kind::startRewrite, 1, u"直す"_s}, std::nullopt,
            std::nullopt, base + QSet{u"target"_s}},
        {"retry",
            {u"c"_s, Kind::retryTranscription, 1, u"t"_s, std::nullopt, u"custom"_s, 2, 100.0},
            std::nullopt, 100.0, base + QSet{u"history_ts"_s}},
    };
    EXPECT_EQ(cases[0].command.target(), u"t"_s);
    EXPECT_EQ(cases[0].command.mode(), u"custom"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.command.slot(), c.slot);
        EXPECT_EQ(c.command.historyTS(), c.historyTS);
        const QByteArray text = KeyboardBridgeCodec::encode(c.command);
        EXPECT_EQ(keysOf(text), c.keys) << text.toStdString();
        // Values the kind does not use stay held but are not written.
        const std::optional<KeyboardBridgeCommand> read = KeyboardBridgeCodec::decodeCommand(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(KeyboardBridgeCodec::encode(*read), text);
        if (c.slot) {
            EXPECT_EQ(parsed(text).value(u"slot"), QJsonValue(*c.slot));
        }
    }
}

TEST(KeyboardBridgeCommand, DecodingFollowsTheSameRules)
{
    struct Case {
        const char* text;
        std::optional<KeyboardBridgeCommand> expected;
    };
    const Case cases[] = {
        {R"({"id":"a","kind":"retryTranscription","issued_at":5,"history_ts":100})",
            KeyboardBridgeCommand(u"a"_s, Kind::retryTranscription, 5, {}, {}, {}, {}, 100.0)},
        {R"({"id":"a","kind":"startRewrite","issued_at":5,"target":"x","history_ts":100})",
            KeyboardBridgeCommand(u"a"_s, Kind::startRewrite, 5, u"x"_s)},
        {R"({"id":"a","kind":"startRecording","issued_at":5,"mode":"custom","slot":"2"})",
            KeyboardBridgeCommand(u"a"_s, Kind::startRecording, 5, {}, {}, u"custom"_s)},
        {R"({"id":"a","kind":"startRecording","issued_at":5,"mode":"custom","slot":2.5})",
            KeyboardBridgeCommand(u"a"_s, Kind::startRecording, 5, {}, {}, u"custom"_s, 1)},
        {R"({"id":"a","kind":"startRecording","issued_at":5,"mode":"custom","slot":3})",
            KeyboardBridgeCommand(u"a"_s, Kind::startRecording, 5, {}, {}, u"custom"_s, 3)},
        {R"({"id":"a","kind":"stopRecording","issued_at":5,"mode":null,"extra":[1]})",
            KeyboardBridgeCommand(u"a"_s, Kind::stopRecording, 5)},
        {R"({"id":"a","kind":"pause","issued_at":5})", std::nullopt},
        {R"({"id":"a","kind":null,"issued_at":5})", std::nullopt},
        {R"({"id":"a","issued_at":5})", std::nullopt},
        {R"({"id":1,"kind":"stopRecording","issued_at":5})", std::nullopt},
        {R"({"id":"a","kind":"stopRecording"})", std::nullopt},
        {R"({"id":"a","kind":"stopRecording","issued_at":5,"mode":2})", std::nullopt},
        {R"({"id":"a","kind":"startRewrite","issued_at":5,"history_ts":"x"})", std::nullopt},
        {R"({"id":"a","kind":"stopRecording","issued_at":5)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardBridgeCodec::decodeCommand(QByteArray(c.text)), c.expected) << c.text;
}

TEST(KeyboardBridgeCommand, NonFiniteTimesGiveAnEmptyObject)
{
    EXPECT_EQ(
        KeyboardBridgeCodec::encode(KeyboardBridgeCommand(u"a"_s, Kind::stopRecording, notANumber)),
        "{}"_ba);
    EXPECT_EQ(KeyboardBridgeCodec::encode(KeyboardBridgeCommand(
                  u"a"_s, Kind::retryTranscription, 1, {}, {}, {}, {}, infinity)),
        "{}"_ba);
    // A value the kind drops cannot spoil the text.
    EXPECT_NE(KeyboardBridgeCodec::encode(KeyboardBridgeCommand(
                  u"a"_s, Kind::stopRecording, 1, {}, {}, {}, {}, notANumber)),
        "{}"_ba);
}

TEST(KeyboardBridgeCommand, StaleStrictlyAfterTenSeconds)
{
    const KeyboardBridgeCommand command(u"a"_s, Kind::stopRecording, 100);
    EXPECT_FALSE(command.isStale(110.0));
    EXPECT_TRUE(command.isStale(110.001));
    EXPECT_FALSE(command.isStale(50));
}

TEST(KeyboardBridgeCommand, AwaitsItsOwnIdExceptAfterACancel)
{
    const std::optional<QString> existing[] = {std::nullopt, u"other"_s};
    for (Kind kind : allCases<Kind>()) {
        const KeyboardBridgeCommand command(u"mine"_s, kind, 1);
        for (const std::optional<QString>& held : existing) {
            const std::optional<QString> expected
                = kind == Kind::cancelRecording ? std::nullopt : std::optional(u"mine"_s);
            EXPECT_EQ(command.recordingCommandID(held), expected) << toString(kind).toStdString();
        }
    }
}
