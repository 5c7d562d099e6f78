// test-labels: phone
#include "Phone/Gestures/KeyboardSettings.h"
#include "Foundation/DecodingError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace vocapel;
using Layer = KeyboardLayout::Layer;
using Align = KeyboardSettings::Align;
using Haptics = KeyboardSettings::Haptics;

namespace {

const QList<Layer> allLayers{Layer::kana, Layer::kanaRomaji, Layer::abcFlick, Layer::abc,
    Layer::num, Layer::sym, Layer::emoji};

KeyboardSettings decoded(const QByteArray& json)
{
    return KeyboardSettings::decode(json);
}

} // namespace

TEST(KeyboardSettings, EmptyDocumentGivesTheDefaultsAndWritesAllKeys)
{
    const KeyboardSettings settings = decoded("{}");
    EXPECT_EQ(settings, KeyboardSettings());
    EXPECT_EQ(settings, KeyboardSettings::defaults());
    const QJsonObject written = settings.toJson();
    EXPECT_EQ(written.size(), 31);
    EXPECT_EQ(written.value("version"), 7);
    EXPECT_EQ(written.value("layer"), "kana");
    EXPECT_EQ(written.value("theme"), "paw");
    EXPECT_EQ(written.value("comma"), "、");
    EXPECT_EQ(written.value("candidateRows"), 1);
    EXPECT_EQ(written.value("emojiColumns"), 10);
    EXPECT_EQ(written.value("haptics"), "light");
    EXPECT_EQ(written.value("learning"), "on");
    EXPECT_EQ(written.value("appearance"), "app");
    EXPECT_EQ(written.value("keyboardHeight"), "standard");
    EXPECT_EQ(written.value("spaceWidth"), "full");
    EXPECT_EQ(written.value("flickSensitivity"), "standard");
    EXPECT_EQ(written.value("llmConvertModel"), "gemini-3.5-flash-lite");
    EXPECT_EQ(written.value("enabledLayers").toArray(),
        QJsonArray({"kana", "kanaRomaji", "abcFlick", "abc", "num", "sym", "emoji"}));
    const QJsonObject aligns = written.value("keyboardAligns").toObject();
    EXPECT_EQ(aligns.size(), 7);
    for (const QString& name : aligns.keys())
        EXPECT_EQ(aligns.value(name), "center") << name.toStdString();
    // Written and read back, the record is the same.
    EXPECT_EQ(KeyboardSettings::fromJson(written), settings);
}

TEST(KeyboardSettings, DecodeFallsBackToTheDefaultsForUnreadableDocuments)
{
    EXPECT_EQ(KeyboardSettings::decode(std::nullopt), KeyboardSettings::defaults());
    for (const char* bytes : {"", "not json", "[1,2]", "\"text\"", "{\"layer\":", "null"})
        EXPECT_EQ(decoded(bytes), KeyboardSettings::defaults()) << bytes;
    EXPECT_THROW(KeyboardSettings::fromJson(QJsonArray()), DecodingError);
    EXPECT_THROW(KeyboardSettings::fromJson(QJsonValue(3)), DecodingError);
}

TEST(KeyboardSettings, EnabledLayersAreNormalizedAndMigratedByVersion)
{
    struct Case {
        const char* json;
        QList<Layer> expected;
    };
    const Case cases[] = {
        {R"({"version":7,"enabledLayers":[]})", allLayers},
        {R"({"version":7,"enabledLayers":["abc"]})", {Layer::abc}},
        {R"({"version":1,"enabledLayers":["kana","abc","abc","qwerty",3]})",
            {Layer::kana, Layer::kanaRomaji, Layer::abcFlick, Layer::abc, Layer::emoji}},
        {R"({"enabledLayers":["kana","abc"]})",
            {Layer::kana, Layer::kanaRomaji, Layer::abcFlick, Layer::abc, Layer::emoji}},
        {R"({"version":"7","enabledLayers":["abc"]})",
            {Layer::abcFlick, Layer::abc, Layer::emoji, Layer::kanaRomaji}},
        {R"({"version":2,"enabledLayers":["num"]})",
            {Layer::abcFlick, Layer::num, Layer::emoji, Layer::kanaRomaji}},
        {R"({"version":3,"enabledLayers":["kana","abc"]})",
            {Layer::kana, Layer::kanaRomaji, Layer::abc, Layer::emoji}},
        {R"({"version":5,"enabledLayers":["abc","num"]})",
            {Layer::abc, Layer::num, Layer::kanaRomaji}},
        {R"({"version":6.5,"enabledLayers":["emoji","kana"]})",
            {Layer::emoji, Layer::kana}}, // above 6: no migration
        {R"({"version":7,"enabledLayers":"kana"})", allLayers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decoded(c.json).enabledLayers, c.expected);
    }
}

TEST(KeyboardSettings, OldVersionsForceHintsOffAndTheExtraRowOn)
{
    struct Case {
        const char* json;
        bool flickHints;
        bool extraCustomRow;
    };
    const Case cases[] = {
        {R"({"version":3,"flickHints":true,"extraCustomRow":false})", false, true},
        {R"({"flickHints":true,"extraCustomRow":false})", false, true},
        {R"({"version":4,"flickHints":true,"extraCustomRow":false})", true, false},
        {R"({"version":7,"flickHints":1,"extraCustomRow":"no"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const KeyboardSettings settings = decoded(c.json);
        EXPECT_EQ(settings.flickHints, c.flickHints);
        EXPECT_EQ(settings.extraCustomRow, c.extraCustomRow);
    }
}

TEST(KeyboardSettings, AlignmentsFromTheMapOrTheLegacyKey)
{
    struct Case {
        const char* json;
        Align kana;
        Align others;
    };
    const Case cases[] = {
        {R"({"keyboardAligns":{"kana":"left","emoji":"middle","extra":"right"}})", Align::left,
            Align::center},
        {R"({"keyboardAlign":"right"})", Align::right, Align::right},
        {R"({"keyboardAligns":"left","keyboardAlign":"right"})", Align::center, Align::center},
        {R"({"keyboardAlign":"Left"})", Align::center, Align::center},
        {R"({"keyboardAligns":{"kana":"right"},"keyboardAlign":"left"})", Align::right,
            Align::center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const KeyboardSettings settings = decoded(c.json);
        EXPECT_EQ(settings.align(Layer::kana), c.kana);
        for (Layer layer : allLayers.mid(1))
            EXPECT_EQ(settings.align(layer), c.others);
        const QJsonObject written = settings.toJson();
        EXPECT_FALSE(written.contains("keyboardAlign"));
        EXPECT_EQ(written.value("keyboardAligns").toObject().size(), 7);
        EXPECT_EQ(written.value("keyboardAligns").toObject().value("kana"), toString(c.kana));
    }
    KeyboardSettings sparse;
    sparse.keyboardAligns.clear();
    EXPECT_EQ(sparse.align(Layer::sym), Align::center);
    EXPECT_EQ(sparse.toJson().value("keyboardAligns").toObject().value("sym"), "center");
}

TEST(KeyboardSettings, FieldsReadOnlyTheirAllowedValues)
{
    struct Case {
        const char* json;
        std::function<bool(const KeyboardSettings&)> holds;
    };
    const Case cases[] = {
        {R"({"haptics":true})", [](auto& s) { return s.haptics == Haptics::light; }},
        {R"({"haptics":false})", [](auto& s) { return s.haptics == Haptics::off; }},
        {R"({"haptics":"strong"})", [](auto& s) { return s.haptics == Haptics::strong; }},
        {R"({"haptics":"loud"})", [](auto& s) { return s.haptics == Haptics::light; }},
        {R"({"candidateRows":3})", [](auto& s) { return s.candidateRows == 3; }},
        {R"({"candidateRows":4})", [](auto& s) { return s.candidateRows == 1; }},
        {R"({"candidateRows":"2"})", [](auto& s) { return s.candidateRows == 1; }},
        {R"({"candidateRows":2.5})", [](auto& s) { return s.candidateRows == 1; }},
        {R"({"candidateRows":2.0})", [](auto& s) { return s.candidateRows == 2; }},
        {R"({"emojiColumns":8})", [](auto& s) { return s.emojiColumns == 8; }},
        {R"({"emojiColumns":9})", [](auto& s) { return s.emojiColumns == 10; }},
        {R"({"comma":"，"})", [](auto& s) { return s.comma == "，"; }},
        {R"({"comma":","})", [](auto& s) { return s.comma == "、"; }},
        {R"({"period":"．"})", [](auto& s) { return s.period == "．"; }},
        {R"({"period":"."})", [](auto& s) { return s.period == "。"; }},
        {R"({"llmConvertModel":"  gpt-x\n"})",
            [](auto& s) { return s.llmConvertModel == "gpt-x"; }},
        {R"({"llmConvertModel":" \u3000\n"})",
            [](auto& s) { return s.llmConvertModel == "gemini-3.5-flash-lite"; }},
        {R"({"llmConvertModel":5})",
            [](auto& s) { return s.llmConvertModel == "gemini-3.5-flash-lite"; }},
        {R"({"theme":"no-such-theme"})", [](auto& s) { return s.theme == "paw"; }},
        {R"({"theme":3})", [](auto& s) { return s.theme == "paw"; }},
        {R"({"spaceWidth":"half"})",
            [](auto& s) { return s.spaceWidth == KeyboardSettings::Width::half; }},
        {R"({"spaceWidth":"narrow"})",
            [](auto& s) { return s.spaceWidth == KeyboardSettings::Width::full; }},
        {R"({"layer":"sym"})", [](auto& s) { return s.layer == Layer::sym; }},
        {R"({"layer":"Sym"})", [](auto& s) { return s.layer == Layer::kana; }},
        {R"({"keyboardHeight":"large"})",
            [](auto& s) { return s.keyboardHeight == KeyboardHeight::large; }},
        {R"({"learning":"useOnly"})",
            [](auto& s) { return s.learning == KeyboardSettings::Learning::useOnly; }},
        {R"({"appearance":"dark"})",
            [](auto& s) { return s.appearance == KeyboardAppearance::dark; }},
        {R"({"flickSensitivity":"high","flickOnly":false,"keyClick":"yes"})",
            [](auto& s) {
                return s.flickSensitivity == KeyboardSettings::FlickSensitivity::high
                    && !s.flickOnly && !s.keyClick;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(c.holds(decoded(c.json)));
    }
}

TEST(KeyboardSettings, WritingNormalizesWhatReadingWould)
{
    KeyboardSettings settings;
    settings.candidateRows = 7;
    settings.emojiColumns = 8;
    settings.theme = "unknown-theme";
    settings.comma = ",";
    settings.period = "．";
    settings.llmConvertModel = "  model  ";
    settings.enabledLayers = {};
    const QJsonObject written = settings.toJson();
    EXPECT_EQ(written.value("candidateRows"), 1);
    EXPECT_EQ(written.value("emojiColumns"), 8);
    EXPECT_EQ(written.value("theme"), "paw");
    EXPECT_EQ(written.value("comma"), "、");
    EXPECT_EQ(written.value("period"), "．");
    EXPECT_EQ(written.value("llmConvertModel"), "  model  "); // written as held
    EXPECT_EQ(written.value("enabledLayers").toArray().size(), 7);
}

TEST(KeyboardSettings, UnknownKeysTravelAndRetiredKeysDisappear)
{
    const QByteArray stored = R"({"version":7,"futureOption":{"a":[1,2]},"count":9007199254740993,
        "symbolWidth":"half","tapCalibrationStrength":0.5,"tapCalibrationDebug":true,
        "keyboardAlign":"left","theme":"paw"})";
    const KeyboardSettings settings = decoded(stored);
    EXPECT_EQ(settings.unknown.keys(), (QStringList{"count", "futureOption"}));
    const QJsonObject written = settings.toJson();
    EXPECT_EQ(written.value("futureOption"), QJsonObject({{"a", QJsonArray{1, 2}}}));
    // An integer beyond 2^53 survives exactly.
    EXPECT_TRUE(QJsonDocument(written).toJson(QJsonDocument::Compact).contains("9007199254740993"));
    for (const char* retired :
        {"symbolWidth", "tapCalibrationStrength", "tapCalibrationDebug", "keyboardAlign"})
        EXPECT_FALSE(written.contains(retired)) << retired;
    EXPECT_EQ(written.size(), 33);
    // A known key left in `unknown` is written with the record's value.
    KeyboardSettings shadowed;
    shadowed.unknown.insert("layer", "abc");
    EXPECT_EQ(shadowed.toJson().value("layer"), "kana");
}

TEST(KeyboardSettings, EnablingAndDisablingLayers)
{
    KeyboardSettings settings;
    settings.enabledLayers = {Layer::kana};
    EXPECT_FALSE(settings.canDisable(Layer::kana));
    EXPECT_TRUE(settings.canDisable(Layer::abc));
    settings.setEnabled(false, Layer::kana);
    EXPECT_EQ(settings.enabledLayers, QList<Layer>{Layer::kana});
    settings.setEnabled(true, Layer::abc);
    settings.setEnabled(true, Layer::abc);
    EXPECT_EQ(settings.enabledLayers, (QList<Layer>{Layer::kana, Layer::abc}));
    EXPECT_TRUE(settings.canDisable(Layer::kana));
    settings.setEnabled(false, Layer::kana);
    EXPECT_EQ(settings.enabledLayers, QList<Layer>{Layer::abc});
    EXPECT_EQ(settings.layer, Layer::kana); // the caller picks another layer
    settings.setEnabled(false, Layer::sym);
    EXPECT_EQ(settings.enabledLayers, QList<Layer>{Layer::abc});

    settings.enabledLayers = {Layer::num, Layer::sym, Layer::num};
    settings.setEnabled(false, Layer::num);
    EXPECT_EQ(settings.enabledLayers, QList<Layer>{Layer::sym});

    EXPECT_EQ(settings.updatingLayer(Layer::emoji).layer, Layer::emoji);
    EXPECT_EQ(settings.layer, Layer::kana);
}

TEST(KeyboardSettings, SpaceAndNormalizers)
{
    KeyboardSettings settings;
    EXPECT_EQ(settings.space(Layer::kana), "\u3000");
    EXPECT_EQ(settings.space(Layer::kanaRomaji), "\u3000");
    EXPECT_EQ(settings.space(Layer::abc), " ");
    settings.spaceWidth = KeyboardSettings::Width::half;
    EXPECT_EQ(settings.space(Layer::kana), " ");
    for (int rows : {1, 2, 3})
        EXPECT_EQ(KeyboardSettings::normalizedCandidateRows(rows), rows);
    for (int rows : {0, 4, -1})
        EXPECT_EQ(KeyboardSettings::normalizedCandidateRows(rows), 1);
    EXPECT_EQ(KeyboardSettings::normalizedEmojiColumns(8), 8);
    EXPECT_EQ(KeyboardSettings::normalizedEmojiColumns(12), 10);
}

TEST(KeyboardSettings, EnumerationMembers)
{
    EXPECT_EQ(Align(Align::center).iconName(), "keyboard");
    EXPECT_EQ(Align(Align::left).iconName(), "keyboard.onehanded.left");
    EXPECT_EQ(Align(Align::right).iconName(), "keyboard.onehanded.right");
    EXPECT_EQ(Align(Align::center).next(), Align::left);
    EXPECT_EQ(Align(Align::left).next(), Align::right);
    EXPECT_EQ(Align(Align::right).next(), Align::center);
    EXPECT_EQ(Haptics(Haptics::off).systemSoundID(), std::nullopt);
    EXPECT_EQ(Haptics(Haptics::light).systemSoundID(), 1519u);
    EXPECT_EQ(Haptics(Haptics::medium).systemSoundID(), 1520u);
    EXPECT_EQ(Haptics(Haptics::strong).systemSoundID(), 1521u);
    EXPECT_EQ(
        fromString<KeyboardSettings::Learning>(u"useOnly"), KeyboardSettings::Learning::useOnly);
    EXPECT_EQ(fromString<KeyboardSettings::Learning>(u"useonly"), std::nullopt);
}

TEST(KeyboardAppearance, StyleFollowsTheSetting)
{
    using H = HostAppearance;
    using R = ResolvedStyle;
    struct Case {
        KeyboardAppearance setting;
        H host;
        H system;
        R expected;
    };
    const Case cases[] = {
        {KeyboardAppearance::app, H::unspecified, H::unspecified, R::unspecified},
        {KeyboardAppearance::app, H::dark, H::light, R::dark},
        {KeyboardAppearance::app, H::light, H::dark, R::light},
        {KeyboardAppearance::system, H::unspecified, H::unspecified, R::light},
        {KeyboardAppearance::system, H::light, H::dark, R::dark},
        {KeyboardAppearance::light, H::dark, H::dark, R::light},
        {KeyboardAppearance::dark, H::light, H::light, R::dark},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(c.setting.style(c.host, c.system), c.expected);
    }
}

TEST(LearningSetting, FlagsRoundTrip)
{
    using Learning = KeyboardSettings::Learning;
    EXPECT_EQ(LearningSetting::values(Learning::on), (LearningSetting::Values{true, true}));
    EXPECT_EQ(LearningSetting::values(Learning::useOnly), (LearningSetting::Values{true, false}));
    EXPECT_EQ(LearningSetting::values(Learning::off), (LearningSetting::Values{false, true}));
    EXPECT_EQ(LearningSetting::from(false, false), Learning::off);
    for (Learning learning : allCases<Learning>()) {
        const LearningSetting::Values v = LearningSetting::values(learning);
        EXPECT_EQ(LearningSetting::from(v.use, v.learn), learning);
    }
}

TEST(ThemeSticker, AlternatesFromAnyStart)
{
    EXPECT_EQ(ThemeSticker::next(std::nullopt), "left");
    EXPECT_EQ(ThemeSticker::next(QString("left")), "right");
    EXPECT_EQ(ThemeSticker::next(QString("right")), "left");
    EXPECT_EQ(ThemeSticker::next(QString("up")), "left");
}
