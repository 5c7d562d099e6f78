#include "Live/LiveTranscribeMessage.h"
#include "Live/LiveTranscribeSetup.h"
#include "support/LiveEventPrinting.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vocapel {
namespace {

QJsonObject object(const QByteArray& message)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << message.toStdString();
    return document.object();
}

QJsonValue at(const QJsonObject& root, const QStringList& path)
{
    QJsonValue value = root;
    for (const QString& key : path)
        value = value.toObject().value(key);
    return value;
}

TEST(LiveTranscribeMessageTest, ParsesServiceMessagesByTheFirstRuleThatApplies)
{
    struct Case {
        const char* name;
        QByteArray message;
        std::optional<LiveTranscribeEvent> event;
    };
    const Case cases[] = {
        {"setupComplete object", R"({"setupComplete":{}})", LiveSetupComplete{}},
        {"setupComplete null beats goAway", R"({"setupComplete":null,"goAway":{}})",
            LiveSetupComplete{}},
        {"final", R"({"serverContent":{"inputTranscription":{"text":"今日は"}}})",
            LiveFinal{"今日は"}},
        {"final blank kept", R"({"serverContent":{"inputTranscription":{"text":" "}}})",
            LiveFinal{" "}},
        {"empty final gives way to interim",
            R"({"serverContent":{"inputTranscription":{"text":""},"interimInputTranscription":{"text":"天気"}}})",
            LiveInterim{"天気"}},
        {"empty interim", R"({"serverContent":{"interimInputTranscription":{"text":""}}})",
            LiveInterim{""}},
        {"text of wrong type", R"({"serverContent":{"inputTranscription":{"text":5}}})",
            std::nullopt},
        {"turn complete alone", R"({"serverContent":{"turnComplete":true}})", std::nullopt},
        {"turn complete and goAway", R"({"serverContent":{"turnComplete":true},"goAway":{}})",
            LiveGoAway{}},
        {"goAway null", R"({"goAway":null})", LiveGoAway{}},
        {"error message trimmed", R"({"error":{"message":"  quota \n","status":"X"}})",
            LiveError{"quota"}},
        {"blank message gives status", R"({"error":{"message":" ","status":"UNAVAILABLE"}})",
            LiveError{"UNAVAILABLE"}},
        {"empty status kept", R"({"error":{"status":""}})", LiveError{""}},
        {"empty error object", R"({"error":{}})", LiveError{"Live API error"}},
        {"error as text", R"({"error":"boom"})", std::nullopt},
        {"top-level array", R"([{"setupComplete":{}}])", std::nullopt},
        {"not JSON", "setupComplete", std::nullopt},
        {"empty bytes", "", std::nullopt},
        {"unknown member", R"({"usageMetadata":{}})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LiveTranscribeMessage::parse(c.message), c.event);
    }
}

TEST(LiveTranscribeMessageTest, AudioMessageCarriesTheChunkInBase64)
{
    QByteArray pcm(3200, '\0');
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = char(i * 7);
    const QJsonObject root = object(LiveTranscribeMessage::audio(pcm));
    EXPECT_EQ(root.keys(), QStringList{"realtimeInput"});
    const QJsonObject input = root["realtimeInput"].toObject();
    EXPECT_EQ(input.keys(), QStringList{"audio"});
    const QJsonObject audio = input["audio"].toObject();
    EXPECT_EQ(audio["mimeType"].toString(), QStringLiteral("audio/pcm;rate=16000"));
    const QString data = audio["data"].toString();
    EXPECT_EQ(QByteArray::fromBase64(data.toLatin1()), pcm);
    EXPECT_FALSE(data.contains('\n'));

    // One byte short of a multiple of three keeps its padding.
    EXPECT_EQ(at(object(LiveTranscribeMessage::audio("ab")), {"realtimeInput", "audio", "data"}),
        QJsonValue("YWI="));
}

TEST(LiveTranscribeMessageTest, EndMessageMarksTheEndOfTheAudio)
{
    const QJsonObject root = object(LiveTranscribeMessage::audioStreamEnd());
    EXPECT_EQ(root, (QJsonObject{{"realtimeInput", QJsonObject{{"audioStreamEnd", true}}}}));
}

TEST(LiveTranscribeSetupTest, SetupNamesTheLiveModelAndTheMode)
{
    const QJsonObject setup
        = object(LiveTranscribeSetup::json({"議事録", "ボカペル"}, "VERBATIM"))["setup"].toObject();
    const QJsonObject expected{
        {"model", "models/gemini-3.5-transcribe-live"},
        {"generationConfig", QJsonObject{{"responseModalities", QJsonArray{"TEXT"}}}},
        {"inputAudioTranscription",
            QJsonObject{{"languageCodes", QJsonArray{"ja-JP"}}, {"mode", "VERBATIM"},
                {"customVocabulary", QJsonArray{"議事録", "ボカペル"}}}},
        {"realtimeInputConfig",
            QJsonObject{{"automaticActivityDetection", QJsonObject{{"disabled", false}}}}},
    };
    EXPECT_EQ(setup, expected);
}

TEST(LiveTranscribeSetupTest, VocabularyIsLeftOutWhenEmptyAndCutAtOneThousand)
{
    const QJsonValue empty
        = at(object(LiveTranscribeSetup::json({}, "SMART")), {"setup", "inputAudioTranscription"});
    EXPECT_EQ(
        empty, QJsonValue(QJsonObject{{"languageCodes", QJsonArray{"ja-JP"}}, {"mode", "SMART"}}));

    QStringList many;
    for (int i = 0; i < 1200; ++i)
        many.append(QStringLiteral("語%1").arg(i));
    const QJsonArray sent = at(object(LiveTranscribeSetup::json(many, "SMART")),
        {"setup", "inputAudioTranscription", "customVocabulary"})
                                .toArray();
    ASSERT_EQ(sent.size(), 1000);
    EXPECT_EQ(sent.first().toString(), QStringLiteral("語0"));
    EXPECT_EQ(sent.last().toString(), QStringLiteral("語999"));
}

} // namespace
} // namespace vocapel
