// test-labels: phone
#include "Phone/CustomKeys/CustomKeyConfig.h"
#include "Phone/CustomKeys/CustomKeyValidation.h"

#include "Foundation/DecodingError.h"
#include "support/CaseErrorOf.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Layer = KeyboardLayout::Layer;
using Kind = CustomKeyAction::Kind;
using Error = CustomKeyValidation::ValidationError;

namespace {

// An action as one short word: a text as its value in quotes, a layer switch as
// "switchLayer(abc)", the others by name.
QString describe(const CustomKeyAction& action)
{
    switch (action.kind) {
    case Kind::text:
        return u"\""_s + action.value + u"\""_s;
    case Kind::switchLayer:
        return u"switchLayer("_s + toString(action.layer) + u")"_s;
    case Kind::dictateCustom:
        return u"dictateCustom("_s + QString::number(action.slot) + u")"_s;
    case Kind::phrase:
    case Kind::phraseGroup:
        return toString(action.kind) + u"("_s + action.id + u")"_s;
    default:
        return toString(action.kind);
    }
}

QStringList describe(const QList<CustomKey>& keys)
{
    QStringList words;
    for (const CustomKey& key : keys)
        words.append(describe(key.action));
    return words;
}

QStringList words(std::initializer_list<const char16_t*> list)
{
    QStringList result;
    for (const char16_t* each : list)
        result.append(QString::fromUtf16(each));
    return result;
}

CustomKey key(const CustomKeyAction& action, const CustomKeyDisplay& display = {})
{
    return CustomKey{action, display};
}

CustomKeyConfig decoded(const QByteArray& json)
{
    return CustomKeyConfig::decode(json);
}

QByteArray document(int version, const QJsonObject& layers)
{
    return QJsonDocument(QJsonObject{{u"version"_s, version}, {u"layers"_s, layers}}).toJson();
}

QJsonObject named(const QString& action)
{
    return QJsonObject{{u"action"_s, action}};
}

QJsonObject textKey(const QString& value)
{
    return QJsonObject{{u"action"_s, u"text"_s}, {u"value"_s, value}};
}

template <typename F> std::optional<Error::Kind> errorOf(F&& call)
{
    return test::caseErrorOf<Error>(std::forward<F>(call));
}

} // namespace

TEST(CustomKeyDefaults, EveryLayerHasItsKeysWithExactCodePoints)
{
    // 「 」 （ ） 【 】 ・ 〜 … ？ by code point; the kana layer's " @" starts with a space.
    const QMap<Layer, QStringList> expected{
        {Layer::kana,
            words({u"cursorLeft", u"\"\u300C{cursor}\u300D\"", u"\"\uFF08{cursor}\uFF09\"",
                u"rewriteAll", u"cursorRight", u"dictionaryAdd", u"switchLayer(abc)",
                u"switchLayer(sym)", u"switchLayer(num)", u"dictate", u"\" @\"", u"\"\u30FB\"",
                u"\"\U0001F64F\"", u"\"\u301C\"", u"\"\U0001F60A\""})},
        {Layer::kanaRomaji,
            words({u"cursorLeft", u"dictionaryAdd", u"\"\u300C{cursor}\u300D\"",
                u"\"\uFF08{cursor}\uFF09\"", u"\"\u30FB\"", u"\"\u301C\"", u"\"\u2026\"",
                u"switchLayer(sym)", u"rewriteAll", u"cursorRight", u"switchLayer(abc)",
                u"\"\uFF1F\""})},
        {Layer::abcFlick,
            words(
                {u"cursorLeft", u"\"-\"", u"\"_\"", u"rewriteAll", u"cursorRight", u"dictionaryAdd",
                    u"switchLayer(kana)", u"switchLayer(sym)", u"switchLayer(num)", u"dictate"})},
        {Layer::abc,
            words({u"cursorLeft", u"dictionaryAdd", u"\"@\"", u"\"?\"", u"\"!\"", u"\"'\"",
                u"\"-\"", u"\"_\"", u"rewriteAll", u"cursorRight", u"switchLayer(kana)",
                u"switchLayer(sym)"})},
        {Layer::num,
            words({u"cursorLeft", u"\"\u300C{cursor}\u300D\"", u"\"\uFF08{cursor}\uFF09\"",
                u"rewriteAll", u"cursorRight", u"dictionaryAdd", u"switchLayer(abc)",
                u"switchLayer(sym)", u"switchLayer(kana)", u"dictate"})},
        {Layer::sym,
            words({u"cursorLeft", u"dictionaryAdd", u"\"\u300C{cursor}\u300D\"",
                u"\"\uFF08{cursor}\uFF09\"", u"\"\u3010{cursor}\u3011\"", u"\"\u30FB\"",
                u"\"\u2026\"", u"\"\u301C\"", u"rewriteAll", u"cursorRight", u"switchLayer(kana)",
                u"switchLayer(abc)"})},
        {Layer::emoji,
            words({u"cursorLeft", u"\"\U0001F60A\"", u"\"\U0001F602\"", u"\"\U0001F64F\"",
                u"\"\U0001F44D\"", u"\"\u2764\uFE0F\"", u"\"\U0001F389\"", u"\"\u2728\"",
                u"\"\U0001F62D\"", u"cursorRight", u"switchLayer(kana)", u"switchLayer(abc)"})},
    };
    const CustomKeyConfig& defaults = CustomKeyConfig::defaults();
    EXPECT_EQ(defaults.layers.size(), 7);
    for (Layer layer : allCases<Layer>()) {
        const QList<CustomKey> keys = defaults.keys(layer);
        EXPECT_EQ(keys.size(), KeyboardLayout::customKeyCount(layer));
        EXPECT_EQ(describe(keys), expected.value(layer)) << toString(layer).toStdString();
        for (const CustomKey& each : keys)
            EXPECT_EQ(each.display, CustomKeyDisplay::defaultFace());
    }
    // Text equality is exact code points: a look-alike is another key.
    EXPECT_NE(defaults.key(Layer::sym, 7).action, CustomKeyAction::text(u"～"_s));
    EXPECT_EQ(CustomKeyConfig(), defaults);
}

TEST(CustomKeyConfigBuilding, EveryLayerComesOutCompleteAndValid)
{
    QList<CustomKey> twenty(20, key(CustomKeyAction::of(Kind::undo)));
    const QList<CustomKey> three{key(CustomKeyAction::of(Kind::undo)),
        key(CustomKeyAction::text(QString())), key(CustomKeyAction::dictateCustom(9))};
    const CustomKeyConfig config(
        CustomKeyConfig::Layers{{Layer::abc, twenty}, {Layer::num, three}});

    EXPECT_EQ(config.keys(Layer::abc), QList<CustomKey>(12, key(CustomKeyAction::of(Kind::undo))));
    const QList<CustomKey> num = config.keys(Layer::num);
    const QList<CustomKey> numDefaults = CustomKeyConfig::defaults().keys(Layer::num);
    ASSERT_EQ(num.size(), 10);
    EXPECT_EQ(num[0].action, CustomKeyAction::of(Kind::undo));
    // The empty text is replaced by the default of its index; the slot is brought into range.
    EXPECT_EQ(num[1], numDefaults[1]);
    EXPECT_EQ(num[2].action, CustomKeyAction::dictateCustom(1));
    EXPECT_EQ(num.sliced(3), numDefaults.sliced(3));
    EXPECT_EQ(config.keys(Layer::kana), CustomKeyConfig::defaults().keys(Layer::kana));
}

TEST(CustomKeyConfigBuilding, TheLegacyRowStartsEveryLayer)
{
    QList<CustomKeyAction> actions;
    for (int i = 0; i < 8; ++i)
        actions.append(CustomKeyAction::text(QString::number(i)));
    const CustomKeyConfig fromActions(actions);
    for (Layer layer : allCases<Layer>()) {
        const QStringList expected = words({u"\"0\"", u"\"1\"", u"\"2\"", u"\"3\"", u"\"4\""})
            + describe(CustomKeyConfig::defaults().keys(layer)).sliced(5);
        EXPECT_EQ(describe(fromActions.keys(layer)), expected) << toString(layer).toStdString();
    }
    const CustomKeyConfig shortRow(QList<CustomKey>{key(CustomKeyAction::of(Kind::oneHand))});
    EXPECT_EQ(shortRow.key(Layer::emoji, 0).action, CustomKeyAction::of(Kind::oneHand));
    EXPECT_EQ(shortRow.key(Layer::emoji, 1), CustomKeyConfig::defaults().key(Layer::emoji, 1));
}

TEST(CustomKeyConfigEditing, UpdatesOnlyValidKeysAtSlotsTheLayerHas)
{
    const CustomKeyConfig& defaults = CustomKeyConfig::defaults();
    EXPECT_EQ(defaults.key(Layer::abc, 40), key(CustomKeyAction::of(Kind::none)));
    EXPECT_EQ(defaults.key(Layer::abc, -1), key(CustomKeyAction::of(Kind::none)));

    const CustomKey undo = key(CustomKeyAction::of(Kind::undo));
    EXPECT_EQ(defaults.updating(Layer::num, 12, undo), defaults);
    EXPECT_EQ(defaults.updating(Layer::num, 10, undo), defaults);
    EXPECT_EQ(defaults.updating(Layer::num, -1, undo), defaults);
    EXPECT_EQ(defaults.updating(Layer::num, 3,
                  key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withIcon(QString()))),
        defaults);

    const CustomKeyConfig changed = defaults.updating(Layer::num, 9,
        key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withText(u"abcdefgh"_s)));
    EXPECT_EQ(changed.key(Layer::num, 9),
        key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withText(u"abcdef"_s)));
    EXPECT_EQ(changed.keys(Layer::num).sliced(0, 9), defaults.keys(Layer::num).sliced(0, 9));
    EXPECT_EQ(changed.keys(Layer::kana), defaults.keys(Layer::kana));
    EXPECT_EQ(changed.resettingLayer(Layer::num), defaults);
}

TEST(CustomKeyValidation, ChecksTheActionThenTheFace)
{
    const QString long70 = u"あ"_s.repeated(70);
    struct Case {
        const char* name;
        CustomKey key;
        bool truncate;
        std::optional<Error::Kind> error;
        CustomKey expected;
    };
    const Case cases[] = {
        {"empty value", key(CustomKeyAction::text(QString())), false, Error::emptyValue, {}},
        {"long value kept", key(CustomKeyAction::text(long70)), false, std::nullopt,
            key(CustomKeyAction::text(long70))},
        {"long value cut", key(CustomKeyAction::text(long70)), true, std::nullopt,
            key(CustomKeyAction::text(u"あ"_s.repeated(64)))},
        {"slot out of range", key(CustomKeyAction::dictateCustom(9)), false, std::nullopt,
            key(CustomKeyAction::dictateCustom(1))},
        {"slot in range", key(CustomKeyAction::dictateCustom(5)), false, std::nullopt,
            key(CustomKeyAction::dictateCustom(5))},
        {"empty icon", key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withIcon(QString())),
            false, Error::emptyIcon, {}},
        {"long icon kept",
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIcon(u"arrow.uturn.backward"_s)),
            false, std::nullopt,
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIcon(u"arrow.uturn.backward"_s))},
        {"face text cut to six",
            key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withText(u"abcdefgh"_s)), false,
            std::nullopt,
            key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withText(u"abcdef"_s))},
        {"empty face text",
            key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withText(QString())), false,
            Error::emptyDisplayText, {}},
        {"icon text cut to four",
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIconText(u"star"_s, u"abcdefgh"_s)),
            false, std::nullopt,
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIconText(u"star"_s, u"abcd"_s))},
        {"icon checked first",
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIconText(QString(), QString())),
            false, Error::emptyIcon, {}},
        {"icon text empty",
            key(CustomKeyAction::of(Kind::undo),
                CustomKeyDisplay::withIconText(u"star"_s, QString())),
            false, Error::emptyDisplayText, {}},
        {"action checked before face",
            key(CustomKeyAction::text(QString()), CustomKeyDisplay::withIcon(QString())), false,
            Error::emptyValue, {}},
    };
    for (const Case& c : cases) {
        CustomKey result;
        EXPECT_EQ(
            errorOf([&] { result = CustomKeyValidation::validate(c.key, c.truncate); }), c.error)
            << c.name;
        if (!c.error) {
            EXPECT_EQ(result, c.expected) << c.name;
        }
    }
}

TEST(CustomKeyAction, DerivedValues)
{
    struct Case {
        CustomKeyAction action;
        std::optional<int> slot;
        std::optional<int> offset;
        std::optional<QString> romaji;
    };
    const Case cases[] = {
        {CustomKeyAction::dictateCustom(3), 3, std::nullopt, std::nullopt},
        {CustomKeyAction::dictateCustom(0), 1, std::nullopt, std::nullopt},
        {CustomKeyAction::dictateCustom(std::numeric_limits<qint64>::max()), 1, std::nullopt,
            std::nullopt},
        {CustomKeyAction::of(Kind::cursorLeft), std::nullopt, -1, std::nullopt},
        {CustomKeyAction::of(Kind::cursorRight), std::nullopt, 1, std::nullopt},
        {CustomKeyAction::text(u"ー"_s), std::nullopt, std::nullopt, u"ー"_s},
        {CustomKeyAction::text(u"か\u3099"_s), std::nullopt, std::nullopt, u"か\u3099"_s},
        {CustomKeyAction::text(u"ab"_s), std::nullopt, std::nullopt, std::nullopt},
        {CustomKeyAction::text(u"{cursor}"_s), std::nullopt, std::nullopt, std::nullopt},
        {CustomKeyAction::phrase(u"a"_s), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action.customDictateSlot(), c.slot) << describe(c.action).toStdString();
        EXPECT_EQ(c.action.cursorOffset(), c.offset) << describe(c.action).toStdString();
        EXPECT_EQ(c.action.romajiComposedCharacter(), c.romaji) << describe(c.action).toStdString();
    }
    // Only the payload of the action's own kind counts.
    CustomKeyAction undo = CustomKeyAction::of(Kind::undo);
    undo.value = u"ignored"_s;
    EXPECT_EQ(undo, CustomKeyAction::of(Kind::undo));
    EXPECT_NE(CustomKeyAction::phrase(u"a"_s), CustomKeyAction::phraseGroup(u"a"_s));
}

TEST(CustomKeyDocument, ReadsTheLegacySingleRow)
{
    QJsonArray keys;
    for (int i = 0; i < 8; ++i)
        keys.append(textKey(QString::number(i)));
    const CustomKeyConfig config
        = decoded(QJsonDocument(QJsonObject{{u"version"_s, 2}, {u"keys"_s, keys}}).toJson());
    const CustomKeyConfig& defaults = CustomKeyConfig::defaults();
    for (Layer layer : {Layer::kana, Layer::abc, Layer::num, Layer::sym}) {
        EXPECT_EQ(describe(config.keys(layer)),
            words({u"\"0\"", u"\"1\"", u"\"2\"", u"\"3\"", u"\"4\""})
                + describe(defaults.keys(layer)).sliced(5));
    }
    for (Layer layer : {Layer::kanaRomaji, Layer::abcFlick, Layer::emoji})
        EXPECT_EQ(config.keys(layer), defaults.keys(layer));
    // Version 1 reads the same way; the layered form is ignored there.
    const CustomKeyConfig version1 = decoded(QJsonDocument(
        QJsonObject{{u"version"_s, 1}, {u"keys"_s, keys},
            {u"layers"_s, QJsonObject{}}}).toJson());
    EXPECT_EQ(version1, config);
}

TEST(CustomKeyDocument, RepairsTheSymbolRowOfVersionThreeOnly)
{
    QJsonArray sym{named(u"cursorLeft"_s), named(u"undo"_s)};
    for (int i = 0; i < 6; ++i)
        sym.append(QJsonObject{{u"action"_s, u"none"_s},
            {u"display"_s, QJsonObject{{u"mode"_s, u"text"_s}, {u"text"_s, u"x"_s}}}});
    const QJsonObject layers{{u"sym"_s, sym}};
    const QList<CustomKey> symDefaults = CustomKeyConfig::defaults().keys(Layer::sym);

    const QList<CustomKey> repaired = decoded(document(3, layers)).keys(Layer::sym);
    EXPECT_EQ(repaired[1].action, CustomKeyAction::of(Kind::undo));
    EXPECT_EQ(repaired.sliced(2), symDefaults.sliced(2));

    const QList<CustomKey> kept = decoded(document(4, layers)).keys(Layer::sym);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(kept[i].action, CustomKeyAction::of(Kind::none));

    // Seven keys are too few to be the damaged row.
    QJsonArray shortSym = sym;
    shortSym.removeLast();
    const QList<CustomKey> shortRow = decoded(document(3, {{u"sym"_s, shortSym}})).keys(Layer::sym);
    EXPECT_EQ(shortRow[2].action, CustomKeyAction::of(Kind::none));
}

TEST(CustomKeyDocument, RefreshesTheEarlierEmojiRow)
{
    const auto emojiRow = [](const QString& fourth) {
        return QJsonArray{named(u"cursorLeft"_s), named(u"dictionaryAdd"_s), textKey(u"\uFF01"_s),
            textKey(u"\uFF1F"_s), textKey(fourth), textKey(u"\u2026"_s), textKey(u"\u266A"_s),
            textKey(u"\u7B11"_s), named(u"rewriteAll"_s), named(u"undo"_s)};
    };
    const QList<CustomKey> emojiDefaults = CustomKeyConfig::defaults().keys(Layer::emoji);
    for (int version : {3, 4}) {
        const QList<CustomKey> refreshed
            = decoded(document(version, {{u"emoji"_s, emojiRow(u"\u301C"_s)}})).keys(Layer::emoji);
        EXPECT_EQ(refreshed.sliced(0, 9), emojiDefaults.sliced(0, 9)) << version;
        EXPECT_EQ(refreshed[9].action, CustomKeyAction::of(Kind::undo)) << version;
    }
    // "～" (U+FF5E) instead of "〜": not the earlier row.
    const QList<CustomKey> kept
        = decoded(document(4, {{u"emoji"_s, emojiRow(u"\uFF5E"_s)}})).keys(Layer::emoji);
    EXPECT_EQ(kept[1].action, CustomKeyAction::of(Kind::dictionaryAdd));
    EXPECT_EQ(kept[4].action, CustomKeyAction::text(u"\uFF5E"_s));
}

TEST(CustomKeyDocument, AnyDefectGivesTheDefaults)
{
    const QJsonObject goodLayers{{u"abc"_s, QJsonArray{named(u"undo"_s)}}};
    const auto withKey = [](const QJsonObject& key) {
        return document(4, {{u"abc"_s, QJsonArray{key}}});
    };
    const QByteArray cases[] = {
        QByteArray("not json"),
        QByteArray("[]"),
        QByteArray(R"({"layers":{}})"),
        QByteArray(R"({"version":"4","layers":{}})"),
        QByteArray(R"({"version":4.5,"layers":{}})"),
        QByteArray(R"({"version":1e300,"layers":{}})"),
        QByteArray(R"({"version":-1e300,"layers":{}})"),
        QByteArray(R"({"version":9223372036854775808,"layers":{}})"),
        document(5, goodLayers),
        document(0, goodLayers),
        document(7, goodLayers),
        QByteArray(R"({"version":4})"),
        QByteArray(R"({"version":4,"layers":[]})"),
        QByteArray(R"({"version":2,"layers":{}})"),
        document(4, {{u"abc"_s, named(u"undo"_s)}}),
        withKey(textKey(QString())),
        withKey(named(u"fly"_s)),
        withKey(named(u"text"_s)),
        withKey(QJsonObject{{u"action"_s, u"switchLayer"_s}, {u"layer"_s, u"klingon"_s}}),
        withKey(QJsonObject{{u"action"_s, u"phrase"_s}, {u"groupID"_s, u"g"_s}}),
        withKey(QJsonObject{
            {u"action"_s, u"undo"_s}, {u"display"_s, QJsonObject{{u"mode"_s, u"big"_s}}}}),
        withKey(QJsonObject{
            {u"action"_s, u"undo"_s}, {u"display"_s, QJsonObject{{u"mode"_s, u"icon"_s}}}}),
        withKey(QJsonObject{{u"action"_s, u"undo"_s},
            {u"display"_s, QJsonObject{{u"mode"_s, u"iconText"_s}, {u"icon"_s, u"star"_s}}}}),
        withKey(QJsonObject{{u"action"_s, u"undo"_s},
            {u"display"_s, QJsonObject{{u"mode"_s, u"icon"_s}, {u"icon"_s, u""_s}}}}),
        withKey(QJsonObject{{u"action"_s, u"undo"_s}, {u"display"_s, u"icon"_s}}),
        withKey(
            QJsonObject{{u"action"_s, u"text"_s}, {u"value"_s, u"x"_s}, {u"cursorBack"_s, u"1"_s}}),
        withKey(
            QJsonObject{{u"action"_s, u"text"_s}, {u"value"_s, u"x"_s}, {u"cursorBack"_s, 1.5}}),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(decoded(bytes), CustomKeyConfig::defaults()) << bytes.toStdString();
    EXPECT_EQ(CustomKeyConfig::decode(std::nullopt), CustomKeyConfig::defaults());
    // The control: the same shapes with good values do load.
    EXPECT_NE(decoded(document(4, goodLayers)), CustomKeyConfig::defaults());
}

TEST(CustomKeyDocument, AnUnsupportedVersionSaysSo)
{
    for (int version : {0, 5}) {
        try {
            CustomKeyConfig::fromJson(
                QJsonObject{{u"version"_s, version}, {u"layers"_s, QJsonObject{}}});
            ADD_FAILURE() << version;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
            EXPECT_EQ(error.detail(), u"Unsupported custom keys version"_s);
        }
    }
}

TEST(CustomKeyDocument, ReadsKeysLayersAndFacesTolerantlyWhereAllowed)
{
    const QJsonObject layers{
        {u"kana"_s,
            QJsonArray{QJsonObject{{u"action"_s, u"dictateCustom"_s}, {u"slot"_s, 9}},
                QJsonObject{{u"action"_s, u"dictateCustom"_s}},
                QJsonObject{{u"action"_s, u"dictateCustom"_s}, {u"slot"_s, u"3"_s}},
                QJsonObject{{u"action"_s, u"dictateCustom"_s}, {u"slot"_s, 4}},
                QJsonObject{{u"action"_s, u"undo"_s}, {u"display"_s, QJsonValue()}},
                QJsonObject{{u"action"_s, u"undo"_s},
                    {u"display"_s,
                        QJsonObject{{u"mode"_s, u"text"_s}, {u"text"_s, u"abcdefgh"_s}}}},
                QJsonObject{{u"action"_s, u"undo"_s},
                    {u"display"_s,
                        QJsonObject{{u"mode"_s, u"iconText"_s}, {u"icon"_s, u"star"_s},
                            {u"text"_s, u"abcdefgh"_s}}}},
                QJsonObject{
                    {u"action"_s, u"phraseGroup"_s}, {u"groupID"_s, u"g"_s}, {u"extra"_s, 1}}}},
        {u"klingon"_s, u"anything at all"_s},
    };
    const CustomKeyConfig config = decoded(document(4, layers));
    EXPECT_EQ(describe(config.keys(Layer::kana).sliced(0, 4)),
        words(
            {u"dictateCustom(1)", u"dictateCustom(1)", u"dictateCustom(1)", u"dictateCustom(4)"}));
    EXPECT_EQ(config.key(Layer::kana, 4).display, CustomKeyDisplay::defaultFace());
    EXPECT_EQ(config.key(Layer::kana, 5).display, CustomKeyDisplay::withText(u"abcdef"_s));
    EXPECT_EQ(
        config.key(Layer::kana, 6).display, CustomKeyDisplay::withIconText(u"star"_s, u"abcd"_s));
    EXPECT_EQ(config.key(Layer::kana, 7).action, CustomKeyAction::phraseGroup(u"g"_s));
    // Layers the document lacks keep their defaults.
    EXPECT_EQ(config.keys(Layer::abc), CustomKeyConfig::defaults().keys(Layer::abc));
}

TEST(CustomKeyDocument, TurnsTheLegacyCaretOffsetIntoACursorToken)
{
    const QString seventy = u"x"_s.repeated(69) + u"y"_s;
    struct Case {
        QString value;
        QJsonValue cursorBack;
        QString expected;
    };
    const Case cases[] = {
        {u"\uFF08\uFF09"_s, 1, u"\uFF08{cursor}\uFF09"_s},
        {u"ab"_s, 0, u"ab"_s},
        {u"ab"_s, -4, u"ab"_s},
        {u"ab"_s, QJsonValue(), u"ab"_s},
        {u"ab"_s, QJsonValue::Undefined, u"ab"_s},
        {u"ab"_s, 100, u"{cursor}ab"_s},
        {u"ab"_s, 1e300, u"ab"_s}, // not an integer: the whole document falls back
        {u"a👍🏽b"_s, 2, u"a{cursor}👍🏽b"_s},
        {seventy, 1, u"x"_s.repeated(63) + u"{cursor}x"_s},
        // A value that already has the token never reads the offset, not even a bad one.
        {u"「{cursor}」"_s, u"bad"_s, u"「{cursor}」"_s},
    };
    for (const Case& c : cases) {
        QJsonObject key = textKey(c.value);
        if (!c.cursorBack.isUndefined())
            key.insert(u"cursorBack"_s, c.cursorBack);
        const CustomKeyConfig config = decoded(document(4, {{u"abc"_s, QJsonArray{key}}}));
        const bool fallsBack = c.cursorBack.isDouble() && c.cursorBack.toDouble() == 1e300;
        const CustomKeyAction expected = fallsBack
            ? CustomKeyConfig::defaults().key(Layer::abc, 0).action
            : CustomKeyAction::text(c.expected);
        EXPECT_EQ(config.key(Layer::abc, 0).action, expected) << c.value.toStdString();
    }
}

TEST(CustomKeyDocument, WritesVersionFourAndReadsBackEqual)
{
    CustomKeyConfig config;
    const QList<CustomKey> assigned{key(CustomKeyAction::text(u"お世話になります。{cursor}"_s),
                                        CustomKeyDisplay::withText(u"挨拶"_s)),
        key(CustomKeyAction::phrase(u"p1"_s), CustomKeyDisplay::withIcon(u"star"_s)),
        key(CustomKeyAction::phraseGroup(u"g1"_s),
            CustomKeyDisplay::withIconText(u"folder"_s, u"仕事"_s)),
        key(CustomKeyAction::switchLayer(Layer::emoji)), key(CustomKeyAction::dictateCustom(5)),
        key(CustomKeyAction::of(Kind::none)), key(CustomKeyAction::of(Kind::wordDelete)),
        key(CustomKeyAction::of(Kind::undo)), key(CustomKeyAction::of(Kind::dictionaryAdd)),
        key(CustomKeyAction::of(Kind::openApp)), key(CustomKeyAction::of(Kind::rewrite)),
        key(CustomKeyAction::of(Kind::rewriteAll)), key(CustomKeyAction::of(Kind::oneHand)),
        key(CustomKeyAction::of(Kind::dictate)), key(CustomKeyAction::text(u"x"_s.repeated(80)))};
    for (qsizetype i = 0; i < assigned.size(); ++i)
        config = config.updating(Layer::kana, i, assigned[i]);
    ASSERT_EQ(config.keys(Layer::kana), assigned);

    const QByteArray bytes = config.encode();
    EXPECT_FALSE(bytes.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(object.value(u"version"_s), QJsonValue(4));
    EXPECT_EQ(object.value(u"layers"_s).toObject().keys(),
        (QStringList{
            u"abc"_s, u"abcFlick"_s, u"emoji"_s, u"kana"_s, u"kanaRomaji"_s, u"num"_s, u"sym"_s}));
    const QJsonArray kana = object.value(u"layers"_s).toObject().value(u"kana"_s).toArray();
    EXPECT_EQ(kana[4].toObject(),
        (QJsonObject{{u"action"_s, u"dictateCustom"_s}, {u"slot"_s, 5},
            {u"display"_s, QJsonObject{{u"mode"_s, u"default"_s}}}}));
    EXPECT_EQ(kana[2].toObject().value(u"groupID"_s), QJsonValue(u"g1"_s));
    EXPECT_EQ(CustomKeyConfig::decode(bytes), config);
    EXPECT_EQ(
        CustomKeyConfig::decode(CustomKeyConfig::defaults().encode()), CustomKeyConfig::defaults());
}

TEST(CustomKeyDocument, AKeyThatFailsValidationFailsTheWholeEncoding)
{
    CustomKeyConfig config;
    config.layers[Layer::sym][3]
        = key(CustomKeyAction::of(Kind::undo), CustomKeyDisplay::withIcon(QString()));
    EXPECT_EQ(errorOf([&] { config.encode(); }), Error::emptyIcon);
    // A slot set out of range directly is written clamped.
    config.layers[Layer::sym][3] = key(CustomKeyAction::dictateCustom(-2));
    const QJsonObject object = QJsonDocument::fromJson(config.encode()).object();
    EXPECT_EQ(object.value(u"layers"_s)
                  .toObject()
                  .value(u"sym"_s)
                  .toArray()[3]
                  .toObject()
                  .value(u"slot"_s),
        QJsonValue(1));
}
