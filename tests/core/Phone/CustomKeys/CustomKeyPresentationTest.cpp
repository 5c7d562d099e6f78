// test-labels: phone
#include "Phone/CustomKeys/CustomKeyPresentation.h"
#include "Phone/CustomKeys/CustomKey.h"
#include "Phone/CustomKeys/CustomKeyIcons.h"
#include "Phone/CustomKeys/PhraseList.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Layer = KeyboardLayout::Layer;
using Kind = CustomKeyAction::Kind;
using Align = KeyboardSettings::Align;

namespace {

const PhraseList& phrases()
{
    static const PhraseList list(2,
        {PhraseItem{u"p"_s, u"ご挨拶の定型文"_s, u"t"_s, std::nullopt},
            PhraseItem{u"p"_s, u"second"_s, u"t"_s, std::nullopt}},
        {PhraseGroup{u"g"_s, u"仕事のメール"_s, 0}});
    return list;
}

CustomKey key(const CustomKeyAction& action, const CustomKeyDisplay& display = {})
{
    return CustomKey{action, display};
}

} // namespace

TEST(CustomKeyPresentation, TextValuesShowTokenNamesAndVisibleSpaces)
{
    struct Case {
        QString value;
        QString shown;
    };
    const Case cases[] = {
        {u"「{cursor}」"_s, u"「」"_s},
        {u" @"_s, u"␣@"_s},
        {u"a\u3000b c"_s, u"a␣b␣c"_s},
        {u"{date} {time}"_s, u"日付␣時刻"_s},
        {u"{name}"_s, u"{name}"_s},
        {u"\t"_s, u"\t"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomKeyPresentation::displayText(c.value), c.shown);
}

TEST(CustomKeyPresentation, AssignmentNames)
{
    struct Case {
        CustomKeyAction action;
        QString name;
    };
    const Case cases[] = {
        {CustomKeyAction::text(u"「{cursor}」 "_s), u"文字「」␣"_s},
        {CustomKeyAction::phrase(u"p"_s), u"定型文: ご挨拶の定型文"_s},
        {CustomKeyAction::phrase(u"missing"_s), u"定型文: "_s},
        {CustomKeyAction::phraseGroup(u"g"_s), u"グループ: 仕事のメール"_s},
        {CustomKeyAction::phraseGroup(u"missing"_s), u"グループ: "_s},
        {CustomKeyAction::switchLayer(Layer::kana), u"切替: 日本語フリック"_s},
        {CustomKeyAction::switchLayer(Layer::abc), u"切替: 英字 QWERTY"_s},
        {CustomKeyAction::switchLayer(Layer::emoji), u"切替: 絵文字"_s},
        {CustomKeyAction::dictateCustom(3), u"カスタム音声入力 3"_s},
        {CustomKeyAction::dictateCustom(7), u"カスタム音声入力 1"_s},
        {CustomKeyAction::of(Kind::none), u"なし"_s},
        {CustomKeyAction::of(Kind::wordDelete), u"単語削除"_s},
        {CustomKeyAction::of(Kind::undo), u"取消"_s},
        {CustomKeyAction::of(Kind::dictionaryAdd), u"辞書登録"_s},
        {CustomKeyAction::of(Kind::openApp), u"ボカペルを開く"_s},
        {CustomKeyAction::of(Kind::rewrite), u"話して直す"_s},
        {CustomKeyAction::of(Kind::rewriteAll), u"全文を直す"_s},
        {CustomKeyAction::of(Kind::cursorLeft), u"カーソルを左へ"_s},
        {CustomKeyAction::of(Kind::cursorRight), u"カーソルを右へ"_s},
        {CustomKeyAction::of(Kind::oneHand), u"片手寄せ"_s},
        {CustomKeyAction::of(Kind::dictate), u"音声入力"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key(c.action).assignmentName(phrases()), c.name);
}

TEST(CustomKeyPresentation, DefaultFacesComeFromTheAction)
{
    using D = CustomKeyDisplay;
    struct Case {
        CustomKeyAction action;
        Align align;
        CustomKeyDisplay face;
    };
    const Case cases[] = {
        {CustomKeyAction::text(u"「{cursor}」"_s), Align::center, D::withText(u"「」"_s)},
        {CustomKeyAction::text(u"0123456789"_s), Align::center, D::withText(u"012345"_s)},
        {CustomKeyAction::text(u"a b"_s), Align::center, D::withText(u"a␣b"_s)},
        {CustomKeyAction::phrase(u"p"_s), Align::center, D::withText(u"ご挨拶の"_s)},
        {CustomKeyAction::phrase(u"missing"_s), Align::center, D::withText(QString())},
        {CustomKeyAction::phraseGroup(u"g"_s), Align::center,
            D::withIconText(u"folder"_s, u"仕事の"_s)},
        {CustomKeyAction::switchLayer(Layer::kanaRomaji), Align::center,
            D::withIconText(u"keyboard"_s, u"ローマ字"_s)},
        {CustomKeyAction::switchLayer(Layer::num), Align::center,
            D::withIconText(u"keyboard"_s, u"123"_s)},
        {CustomKeyAction::dictateCustom(2), Align::center, D::withIcon(u"vocapel"_s)},
        {CustomKeyAction::of(Kind::none), Align::center, D::defaultFace()},
        {CustomKeyAction::of(Kind::wordDelete), Align::center, D::withIcon(u"text.badge.minus"_s)},
        {CustomKeyAction::of(Kind::undo), Align::center, D::withIcon(u"arrow.uturn.backward"_s)},
        {CustomKeyAction::of(Kind::dictionaryAdd), Align::center, D::withIcon(u"book.fill"_s)},
        {CustomKeyAction::of(Kind::openApp), Align::center, D::withIcon(u"vocapel"_s)},
        {CustomKeyAction::of(Kind::rewrite), Align::center, D::withIcon(u"pencil"_s)},
        {CustomKeyAction::of(Kind::rewriteAll), Align::center,
            D::withIconText(u"pencil"_s, u"全文"_s)},
        {CustomKeyAction::of(Kind::cursorLeft), Align::center, D::withIcon(u"arrow.left"_s)},
        {CustomKeyAction::of(Kind::cursorRight), Align::center, D::withIcon(u"arrow.right"_s)},
        {CustomKeyAction::of(Kind::oneHand), Align::left,
            D::withIcon(u"keyboard.onehanded.left"_s)},
        {CustomKeyAction::of(Kind::oneHand), Align::right,
            D::withIcon(u"keyboard.onehanded.right"_s)},
        {CustomKeyAction::of(Kind::oneHand), Align::center, D::withIcon(u"keyboard"_s)},
        {CustomKeyAction::of(Kind::dictate), Align::center, D::withIcon(u"vocapel"_s)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key(c.action).resolvedDisplay(phrases(), c.align), c.face)
            << key(c.action).assignmentName(phrases()).toStdString();
    }
}

TEST(CustomKeyPresentation, StoredFacesWinExceptOnTheDictationKey)
{
    const CustomKeyDisplay stored = CustomKeyDisplay::withText(u"ab"_s);
    EXPECT_EQ(
        key(CustomKeyAction::of(Kind::dictate), stored).resolvedDisplay(phrases(), Align::left),
        CustomKeyDisplay::withIcon(u"vocapel"_s));
    for (const CustomKeyDisplay& face : {stored, CustomKeyDisplay::withIcon(u"star"_s),
             CustomKeyDisplay::withIconText(u"star"_s, u"x"_s)}) {
        EXPECT_EQ(
            key(CustomKeyAction::of(Kind::oneHand), face).resolvedDisplay(phrases(), Align::left),
            face);
    }
}

TEST(CustomKeyPresentation, StylingFlagsNeedTheDefaultFace)
{
    struct Case {
        CustomKey key;
        bool rewrite;
        bool accent;
        bool dictateCustom;
    };
    const Case cases[] = {
        {key(CustomKeyAction::of(Kind::rewrite)), true, false, false},
        {key(CustomKeyAction::of(Kind::rewrite), CustomKeyDisplay::withIcon(u"star"_s)), false,
            false, false},
        {key(CustomKeyAction::of(Kind::rewriteAll)), false, true, false},
        {key(CustomKeyAction::of(Kind::rewriteAll), CustomKeyDisplay::withText(u"x"_s)), false,
            false, false},
        {key(CustomKeyAction::dictateCustom(9)), false, false, true},
        {key(CustomKeyAction::of(Kind::none)), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.usesRewriteIcon(), c.rewrite);
        EXPECT_EQ(c.key.usesAccentBackground(), c.accent);
        EXPECT_EQ(c.key.usesDictateCustomIcon(), c.dictateCustom);
    }
}

TEST(CustomKeyIcons, PresetsAndRenamedNames)
{
    const QStringList& presets = CustomKeyIcons::presets();
    EXPECT_EQ(presets.size(), 63);
    EXPECT_EQ(presets.first(), u"delete.left"_s);
    EXPECT_EQ(presets.last(), u"mic"_s);
    EXPECT_EQ(presets.indexOf(u"vocapel"_s), 60);
    EXPECT_EQ(presets.indexOf(u"slash.circle"_s), 22);
    EXPECT_EQ(QStringList(presets).removeDuplicates(), 0);
    EXPECT_EQ(CustomKeyIcons::systemName(u"slash"_s), u"slash.circle"_s);
    EXPECT_EQ(CustomKeyIcons::systemName(u"star"_s), u"star"_s);
}
