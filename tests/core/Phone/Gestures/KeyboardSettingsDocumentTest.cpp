// test-labels: phone
#include "Phone/Gestures/KeyboardSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace vocapel;
using Layer = KeyboardLayout::Layer;
using Align = KeyboardSettings::Align;

namespace {

QJsonObject parsed(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QJsonObject allAligned(const QString& align)
{
    QJsonObject aligns;
    for (const char* layer : {"kana", "kanaRomaji", "abcFlick", "abc", "num", "sym", "emoji"})
        aligns.insert(layer, align);
    return aligns;
}

const QJsonArray sevenLayers{"kana", "kanaRomaji", "abcFlick", "abc", "num", "sym", "emoji"};

} // namespace

TEST(KeyboardSettingsDocument, WithoutAStoredDocumentTheDefaultsAreEdited)
{
    const QByteArray result = KeyboardSettings::updatingLayer(Layer::abc, std::nullopt);
    QJsonObject expected = KeyboardSettings::defaults().toJson();
    expected.insert("layer", "abc");
    EXPECT_EQ(parsed(result), expected);
    // Compact, with sorted keys.
    EXPECT_EQ(result, QJsonDocument(expected).toJson(QJsonDocument::Compact));
    EXPECT_FALSE(result.contains('\n'));
    EXPECT_EQ(
        parsed(KeyboardSettings::updatingLayer(Layer::abc, QByteArray("not json"))), expected);
    EXPECT_EQ(parsed(KeyboardSettings::updatingLayer(Layer::abc, QByteArray("[]"))), expected);
}

TEST(KeyboardSettingsDocument, EmptyObjectGainsOnlyTheMigratedKeys)
{
    const QByteArray result
        = KeyboardSettings::updating(std::nullopt, std::nullopt, Layer::kana, QByteArray("{}"));
    EXPECT_EQ(parsed(result),
        QJsonObject({{"enabledLayers", sevenLayers}, {"extraCustomRow", true},
            {"flickHints", false}, {"keyboardAligns", allAligned("center")}, {"version", 7}}));
}

TEST(KeyboardSettingsDocument, KeysTheEditDoesNotConcernPassUnchanged)
{
    const QByteArray stored = R"({"version":7,"theme":"no-such-theme","zeta":[1,{"b":null}],
        "candidateRows":2.5,"symbolWidth":"half","layer":"num","keyboardAligns":{"kana":"left",
        "bogus":"x"},"enabledLayers":["abc","abc"]})";
    const QJsonObject result
        = parsed(KeyboardSettings::updating(std::nullopt, Align::right, Layer::abc, stored));
    QJsonObject expected = parsed(stored);
    expected.insert(
        "keyboardAligns", QJsonObject({{"kana", "left"}, {"bogus", "x"}, {"abc", "right"}}));
    EXPECT_EQ(result, expected);
    EXPECT_EQ(KeyboardSettings::updatingLayer(Layer::sym, stored),
        QJsonDocument([&] {
            QJsonObject changed = parsed(stored);
            changed.insert("layer", "sym");
            return changed;
        }())
            .toJson(QJsonDocument::Compact));
}

TEST(KeyboardSettingsDocument, MigrationsByStoredVersion)
{
    struct Case {
        const char* stored;
        QJsonArray enabledLayers;
        QJsonValue flickHints; // undefined: not written
        QJsonObject aligns;
    };
    const Case cases[] = {
        {R"({"version":3,"enabledLayers":["kana","abc"],"flickHints":true,
            "keyboardAligns":{"kana":"left"}})",
            {"kana", "kanaRomaji", "abc", "emoji"}, false, {{"kana", "left"}, {"emoji", "center"}}},
        {R"({"version":4,"enabledLayers":["qwerty",1],"flickHints":true})", sevenLayers, true,
            allAligned("center")},
        {R"({"version":4,"enabledLayers":["qwerty","abc"]})",
            {"qwerty", "abc", "emoji", "kanaRomaji"}, QJsonValue::Undefined, allAligned("center")},
        {R"({"version":5,"enabledLayers":["abc","num"],"keyboardAligns":{}})",
            {"abc", "num", "kanaRomaji"}, QJsonValue::Undefined, {}},
        {R"({"version":1,"enabledLayers":["kana","abc"],"keyboardAlign":"left"})",
            {"kana", "kanaRomaji", "abcFlick", "abc", "emoji"}, false, allAligned("left")},
        {R"({"version":2})", sevenLayers, false, allAligned("center")},
        {R"({"version":6,"enabledLayers":"kana"})", sevenLayers, QJsonValue::Undefined,
            allAligned("center")},
        {R"({"version":7,"enabledLayers":["abc"],"keyboardAligns":"left"})", {"abc"},
            QJsonValue::Undefined, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QJsonObject result = parsed(KeyboardSettings::updating(
            std::nullopt, std::nullopt, Layer::kana, QByteArray(c.stored)));
        EXPECT_EQ(result.value("enabledLayers").toArray(), c.enabledLayers);
        EXPECT_EQ(result.value("flickHints"), c.flickHints);
        EXPECT_EQ(result.value("keyboardAligns").toObject(), c.aligns);
        EXPECT_EQ(result.value("version"), 7);
        EXPECT_FALSE(result.contains("keyboardAlign"));
        if (c.flickHints == QJsonValue(false)) {
            EXPECT_EQ(result.value("extraCustomRow"), true);
        }
    }
}

TEST(KeyboardSettingsDocument, AlignmentGoesToTheGivenOrStoredLayer)
{
    const QByteArray stored = R"({"version":7,"layer":"sym","tapCalibrationDebug":true,
        "tapCalibrationStrength":1})";
    const QJsonObject toStored
        = parsed(KeyboardSettings::updating(std::nullopt, Align::left, stored));
    EXPECT_EQ(toStored.value("keyboardAligns").toObject().value("sym"), "left");
    EXPECT_EQ(toStored.value("layer"), "sym");
    EXPECT_FALSE(toStored.contains("tapCalibrationDebug"));
    EXPECT_FALSE(toStored.contains("tapCalibrationStrength"));

    const QJsonObject toNew = parsed(KeyboardSettings::updating(Layer::num, Align::right, stored));
    EXPECT_EQ(toNew.value("layer"), "num");
    EXPECT_EQ(toNew.value("keyboardAligns").toObject().value("num"), "right");
    EXPECT_EQ(toNew.value("keyboardAligns").toObject().value("sym"), "center");

    const QJsonObject unreadable
        = parsed(KeyboardSettings::updating(std::nullopt, Align::right, QByteArray("{oops")));
    EXPECT_EQ(unreadable.value("keyboardAligns").toObject().value("kana"), "right");
    EXPECT_EQ(unreadable.value("layer"), "kana");
}
