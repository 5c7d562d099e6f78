#include "Shell/Launcher/LauncherTextEdit.h"
#include "Shell/Launcher/LauncherValidation.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString urlMessage = QString::fromUtf16(u"http:// か https:// で始まる URL を入れてください");
const QString phraseMessage = QString::fromUtf16(u"本文を入れてください");

LauncherCard card(
    const QString& id, LauncherCardKind kind, std::optional<LauncherCardParams> params)
{
    LauncherCard c;
    c.id = id;
    c.kind = kind;
    c.symbol = kind.defaultSymbol();
    c.params = std::move(params);
    return c;
}

} // namespace

TEST(LauncherValidationTest, AddressesNeedAWebSchemeAsTypedAndAWellFormedRest)
{
    struct Case {
        QString text;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/path?q=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/PATH?Q=1", false},
        {" https://example.com", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"https://exa mple.com", false},
        {"https://[::1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(LauncherValidation::url(c.text),
            c.accepted ? std::nullopt : std::optional<QString>(urlMessage));
    }
}

TEST(LauncherValidationTest, PhrasesNeedMoreThanBlanksAndApplicationsMustExist)
{
    struct Case {
        QString text;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},
        {" \n\t\r\n", false},
        {QString::fromUtf16(u"\u3000\u2028"), false},
        {"x", true},
        {QString::fromUtf16(u"\u200B"), true},
        {"  padded  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(LauncherValidation::phraseText(c.text),
            c.accepted ? std::nullopt : std::optional<QString>(phraseMessage));
    }
    EXPECT_EQ(LauncherValidation::appPath("/opt/Real.app", false),
        QString::fromUtf16(u"アプリが見つかりません"));
    EXPECT_EQ(LauncherValidation::appPath("", true), std::nullopt);
}

TEST(LauncherTextEditTest, KeysNameTheCardAndFieldAndOnlyAddressesAndPhrasesAreChecked)
{
    const auto label = LauncherTextEdit::label("c", "");
    const auto url = LauncherTextEdit::url("c", "nope");
    const auto phrase = LauncherTextEdit::phraseText("c", " ");
    EXPECT_EQ(label.key(), (LauncherTextEditKey{"c", LauncherTextEditKey::Field::label}));
    EXPECT_EQ(url.key(), (LauncherTextEditKey{"c", LauncherTextEditKey::Field::url}));
    EXPECT_EQ(phrase.key(), (LauncherTextEditKey{"c", LauncherTextEditKey::Field::phraseText}));
    EXPECT_EQ(QSet<LauncherTextEditKey>({label.key(), url.key(), phrase.key(),
                                            LauncherTextEdit::label("c", "other").key(),
                                            LauncherTextEdit::label("d", "").key()})
                  .size(),
        4);
    EXPECT_NE(label, LauncherTextEdit::url("c", ""));
    EXPECT_EQ(label.validationMessage(), std::nullopt);
    EXPECT_EQ(url.validationMessage(), urlMessage);
    EXPECT_EQ(LauncherTextEdit::url("c", "https://a.example").validationMessage(), std::nullopt);
    EXPECT_EQ(phrase.validationMessage(), phraseMessage);
}

TEST(LauncherTextEditTest, ApplyingChangesOneFieldAndStartsMissingParamsEmpty)
{
    using P = LauncherCardParams;
    struct Case {
        const char* name;
        LauncherCard before;
        LauncherTextEdit edit;
        std::optional<P> params;
    };
    const Case cases[] = {
        {"an address on a card without params", card("c", LauncherCardKind::url, std::nullopt),
            LauncherTextEdit::url("c", "https://a.example"),
            P{{}, "https://a.example", {}, {}, {}}},
        {"a phrase on a card without params", card("c", LauncherCardKind::phrase, std::nullopt),
            LauncherTextEdit::phraseText("c", "hi"),
            P{{}, {}, "hi", LauncherPhraseAction::copy, {}}},
        {"a phrase keeps its action",
            card("c", LauncherCardKind::phrase, P{{}, {}, "old", LauncherPhraseAction::paste, {}}),
            LauncherTextEdit::phraseText("c", "new"),
            P{{}, {}, "new", LauncherPhraseAction::paste, {}}},
        {"an address keeps the other fields",
            card("c", LauncherCardKind::url, P{2, "old", {}, {}, "/p"}),
            LauncherTextEdit::url("c", "invalid"), P{2, "invalid", {}, {}, "/p"}},
        {"an address on a card of another kind",
            card("c", LauncherCardKind::app, P{{}, {}, {}, {}, "/p"}),
            LauncherTextEdit::url("c", "x"), P{{}, "x", {}, {}, "/p"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LauncherLayout layout{
            1, 3, 2, {card("a", LauncherCardKind::dictate, std::nullopt), c.before}};
        const LauncherLayout applied = c.edit.applying(layout);
        EXPECT_EQ(applied.cards[0], layout.cards[0]);
        EXPECT_EQ(applied.cards[1].params, c.params);
        EXPECT_EQ(applied.cards[1].label, c.before.label);
    }

    const LauncherLayout layout{1, 3, 2, {card("c", LauncherCardKind::url, std::nullopt)}};
    EXPECT_EQ(LauncherTextEdit::url("zz", "x").applying(layout), layout);
    const LauncherLayout labelled = LauncherTextEdit::label("c", "1234567890123").applying(layout);
    EXPECT_EQ(labelled.cards[0].label, "123456789012");
    EXPECT_EQ(labelled.cards[0].params, std::nullopt);
}
