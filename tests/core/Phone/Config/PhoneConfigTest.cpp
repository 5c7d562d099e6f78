// test-labels: phone
#include "Phone/Config/PhoneConfig.h"

#include "Foundation/TextSupport.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;

namespace {

PhoneConfig decoded(const char* json)
{
    return PhoneConfig::decode(QByteArray(json));
}

QJsonObject encoded(const PhoneConfig& config)
{
    return QJsonDocument::fromJson(config.encode()).object();
}

QStringList prompts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// "が" written as か + combining voiced mark: two UTF-16 units, one character.
QString decomposedGa(qsizetype count)
{
    return u"か\u3099"_s.repeated(count);
}

} // namespace

TEST(PhoneConfigPrompts, ReadsTheFiveSlotsFromTheArrayOrTheLegacyKey)
{
    struct Case {
        const char* json;
        QStringList expected;
    };
    const Case cases[] = {
        {R"({"custom_dictate_prompts":["a",1,null]})", prompts({"a", "", "", "", ""})},
        {R"({"custom_dictate_prompts":["a",true,{"x":1},["b"],"e"]})",
            prompts({"a", "", "", "", "e"})},
        {R"({"custom_dictate_prompts":["1","2","3","4","5","6","7"]})",
            prompts({"1", "2", "3", "4", "5"})},
        {R"({"custom_dictate_prompts":[]})", prompts({"", "", "", "", ""})},
        {R"({"custom_dictate_prompt":"x"})", prompts({"x", "", "", "", ""})},
        {R"({"custom_dictate_prompts":["a"],"custom_dictate_prompt":"x"})",
            prompts({"a", "", "", "", ""})},
        // Only an array counts as the new key; then the legacy key decides.
        {R"({"custom_dictate_prompts":"a","custom_dictate_prompt":"x"})",
            prompts({"x", "", "", "", ""})},
        {R"({"custom_dictate_prompts":null,"custom_dictate_prompt":7})",
            prompts({"", "", "", "", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const PhoneConfig config = decoded(c.json);
        EXPECT_EQ(config.customDictatePrompts, c.expected);
        EXPECT_TRUE(config.unknown.isEmpty());
    }
}

TEST(PhoneConfigPrompts, CutsLongPromptsByCharactersOnReadingAndWriting)
{
    const QString longPrompt = decomposedGa(2500);
    const QString cut = decomposedGa(2000);

    const QJsonObject stored{{u"custom_dictate_prompts"_s, QJsonArray{longPrompt}}};
    EXPECT_EQ(PhoneConfig::fromJson(stored).customDictatePrompts.first(), cut);
    const QJsonObject legacy{{u"custom_dictate_prompt"_s, longPrompt}};
    EXPECT_EQ(PhoneConfig::fromJson(legacy).customDictatePrompts.first(), cut);

    // A record built in code with too few, too many or too long prompts is written as
    // exactly five prompts within the limit.
    PhoneConfig config;
    config.customDictatePrompts = {longPrompt, u"b"_s};
    const QJsonArray written = encoded(config).value(u"custom_dictate_prompts").toArray();
    EXPECT_EQ(written, (QJsonArray{cut, u"b"_s, u""_s, u""_s, u""_s}));
    config.customDictatePrompts = prompts({"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(encoded(config).value(u"custom_dictate_prompts").toArray().size(), 5);
}

TEST(PhoneConfigFields, AcceptOnlyTheirAllowedValues)
{
    struct Case {
        const char* json;
        PhoneConfig expected;
    };
    const auto with = [](auto change) {
        PhoneConfig config;
        change(config);
        return config;
    };
    const Case cases[] = {
        {R"({"model":"gpt-6-luna"})", with([](PhoneConfig& c) { c.model = u"gpt-6-luna"_s; })},
        {R"({"model":" gemini-3.6-flash\n"})",
            with([](PhoneConfig& c) { c.model = u" gemini-3.6-flash\n"_s; })},
        {R"({"model":3})", PhoneConfig()},
        {R"({"dictate_style":"light"})", with([](PhoneConfig& c) { c.dictateStyle = u"light"_s; })},
        {R"({"dictate_style":"verbatim"})",
            with([](PhoneConfig& c) { c.dictateStyle = u"verbatim"_s; })},
        {R"({"dictate_style":"casual"})", PhoneConfig()},
        {R"({"session_minutes":5})", with([](PhoneConfig& c) { c.sessionMinutes = 5; })},
        {R"({"session_minutes":60.0})", with([](PhoneConfig& c) { c.sessionMinutes = 60; })},
        {R"({"session_minutes":30})", PhoneConfig()},
        {R"({"session_minutes":5.5})", PhoneConfig()},
        {R"({"session_minutes":"5"})", PhoneConfig()},
        {R"({"max_seconds":60})", with([](PhoneConfig& c) { c.maxSeconds = 60; })},
        {R"({"max_seconds":300})", with([](PhoneConfig& c) { c.maxSeconds = 300; })},
        {R"({"max_seconds":120})", PhoneConfig()},
        {R"({"max_seconds":1e300})", PhoneConfig()},
        {R"({"audio_retention":"all"})", with([](PhoneConfig& c) { c.audioRetention = u"all"_s; })},
        {R"({"audio_retention":"none"})",
            with([](PhoneConfig& c) { c.audioRetention = u"none"_s; })},
        {R"({"audio_retention":"sometimes"})", PhoneConfig()},
        {R"({"copy_to_clipboard":false})", with([](PhoneConfig& c) { c.copyToClipboard = false; })},
        {R"({"copy_to_clipboard":"false"})", PhoneConfig()},
        {R"({"auto_insert":false})", with([](PhoneConfig& c) { c.autoInsert = false; })},
        {R"({"auto_insert":0})", PhoneConfig()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decoded(c.json), c.expected);
    }
}

TEST(PhoneConfigDocument, DecodesAnythingButAnObjectToTheDefaults)
{
    for (const char* bytes : {"", "not json", "[1,2]", "\"model\"", "42", "{\"model\":"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(decoded(bytes), PhoneConfig::defaults());
    }
    EXPECT_EQ(decoded("{}"), PhoneConfig::defaults());
}

TEST(PhoneConfigDocument, KeepsUnknownKeysButDropsTheLegacyOnes)
{
    const PhoneConfig config = decoded(
        R"({"auto_return":true,"theme":"dark","custom_dictate_prompt":"x","model":"gpt-6-luna"})");
    EXPECT_EQ(config.unknown, (QJsonObject{{u"theme"_s, u"dark"_s}}));

    const QJsonObject written = encoded(config);
    EXPECT_EQ(written.value(u"theme"), QJsonValue(u"dark"_s));
    EXPECT_EQ(written.size(), 9);
    EXPECT_FALSE(written.contains(u"auto_return"));
    EXPECT_FALSE(written.contains(u"custom_dictate_prompt"));
}

TEST(PhoneConfigDocument, WritesEveryKnownKeyWithTheRecordsValues)
{
    EXPECT_EQ(encoded(PhoneConfig::defaults()),
        (QJsonObject{
            {u"model"_s, u"default"_s},
            {u"custom_dictate_prompts"_s, QJsonArray{u""_s, u""_s, u""_s, u""_s, u""_s}},
            {u"dictate_style"_s, u"formal"_s},
            {u"session_minutes"_s, 15},
            {u"max_seconds"_s, 180},
            {u"audio_retention"_s, u"failed"_s},
            {u"copy_to_clipboard"_s, true},
            {u"auto_insert"_s, true},
        }));

    // Writing does not validate again, and a field beats an unknown entry of its name;
    // legacy keys smuggled into `unknown` are never written.
    PhoneConfig config;
    config.sessionMinutes = 30;
    config.dictateStyle = u"casual"_s;
    config.unknown = QJsonObject{{u"model"_s, u"stale"_s}, {u"auto_return"_s, true},
        {u"custom_dictate_prompt"_s, u"x"_s}, {u"custom_dictate_prompts"_s, QJsonArray{1}}};
    const QJsonObject written = encoded(config);
    EXPECT_EQ(written.value(u"session_minutes"), QJsonValue(30));
    EXPECT_EQ(written.value(u"dictate_style"), QJsonValue(u"casual"_s));
    EXPECT_EQ(written.value(u"model"), QJsonValue(u"default"_s));
    EXPECT_EQ(written.size(), 8);
}

TEST(PhoneConfigDocument, SurvivesARoundTrip)
{
    PhoneConfig config;
    config.customDictatePrompts = prompts({"議事録にして", "", "箇条書き", "", "英訳"});
    config.model = u"gpt-transcribe"_s;
    config.dictateStyle = u"verbatim"_s;
    config.sessionMinutes = 60;
    config.maxSeconds = 300;
    config.audioRetention = u"none"_s;
    config.copyToClipboard = false;
    config.autoInsert = false;
    config.unknown = QJsonObject{{u"theme"_s, u"dark"_s},
        {u"nested"_s, QJsonObject{{u"list"_s, QJsonArray{1, 2.5, QJsonValue::Null, u"x"_s}}}}};
    EXPECT_EQ(PhoneConfig::decode(config.encode()), config);
}

TEST(PhoneConfigSlots, NormalizesTheCustomSlot)
{
    const std::pair<std::optional<qint64>, int> cases[]
        = {{std::nullopt, 1}, {0, 1}, {-1, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 1}, {1LL << 40, 1}};
    for (const auto& [slot, expected] : cases) {
        SCOPED_TRACE(slot ? *slot : -999);
        EXPECT_EQ(PhoneConfig::normalizedCustomSlot(slot), expected);
    }
}
