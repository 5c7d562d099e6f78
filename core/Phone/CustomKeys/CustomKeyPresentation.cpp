// The faces and names of custom keys.
#include "Phone/CustomKeys/CustomKeyPresentation.h"

#include "Foundation/TextSupport.h"
#include "Phone/CustomKeys/CustomKey.h"
#include "Phone/CustomKeys/PhraseList.h"
#include "Phone/CustomKeys/TemplateExpander.h"

using namespace Qt::StringLiterals;

namespace vocapel {

using Kind = CustomKeyAction::Kind;

namespace {

const QString appIcon = u"vocapel"_s;

QString phraseLabel(const PhraseList& phrases, const QString& id)
{
    for (const PhraseItem& item : phrases.items) {
        if (item.id == id)
            return item.label;
    }
    return {};
}

QString groupName(const PhraseList& phrases, const QString& id)
{
    for (const PhraseGroup& group : phrases.groups) {
        if (group.id == id)
            return group.name;
    }
    return {};
}

bool defaultFaceWith(const CustomKey& key, Kind kind)
{
    return key.display.kind == CustomKeyDisplay::Kind::defaultFace && key.action.kind == kind;
}

} // namespace

QString CustomKeyPresentation::displayText(const QString& value)
{
    QString shown = TemplateExpander::keyLabel(value);
    shown.replace(u' ', u'␣');
    shown.replace(QChar(0x3000), u'␣');
    return shown;
}

QString CustomKey::assignmentName(const PhraseList& phrases) const
{
    switch (action.kind) {
    case Kind::text:
        return u"文字"_s + CustomKeyPresentation::displayText(action.value);
    case Kind::phrase:
        return u"定型文: "_s + phraseLabel(phrases, action.id);
    case Kind::phraseGroup:
        return u"グループ: "_s + groupName(phrases, action.id);
    case Kind::switchLayer:
        return u"切替: "_s + KeyboardLayout::displayName(action.layer);
    case Kind::dictateCustom:
        return u"カスタム音声入力 "_s + QString::number(*action.customDictateSlot());
    case Kind::none:
        return u"なし"_s;
    case Kind::wordDelete:
        return u"単語削除"_s;
    case Kind::undo:
        return u"取消"_s;
    case Kind::dictionaryAdd:
        return u"辞書登録"_s;
    case Kind::openApp:
        return u"ボカペルを開く"_s;
    case Kind::rewrite:
        return u"話して直す"_s;
    case Kind::rewriteAll:
        return u"全文を直す"_s;
    case Kind::cursorLeft:
        return u"カーソルを左へ"_s;
    case Kind::cursorRight:
        return u"カーソルを右へ"_s;
    case Kind::oneHand:
        return u"片手寄せ"_s;
    case Kind::dictate:
        return u"音声入力"_s;
    }
    return {};
}

CustomKeyDisplay CustomKey::resolvedDisplay(
    const PhraseList& phrases, KeyboardSettings::Align align) const
{
    using Display = CustomKeyDisplay;
    if (action.kind == Kind::dictate)
        return Display::withIcon(appIcon);
    if (display.kind != Display::Kind::defaultFace)
        return display;
    switch (action.kind) {
    case Kind::text:
        return Display::withText(
            TextSupport::prefixGraphemes(CustomKeyPresentation::displayText(action.value), 6));
    case Kind::phrase:
        return Display::withText(TextSupport::prefixGraphemes(phraseLabel(phrases, action.id), 4));
    case Kind::phraseGroup:
        return Display::withIconText(
            u"folder"_s, TextSupport::prefixGraphemes(groupName(phrases, action.id), 3));
    case Kind::switchLayer:
        return Display::withIconText(u"keyboard"_s, KeyboardLayout::shortName(action.layer));
    case Kind::dictateCustom:
    case Kind::openApp:
        return Display::withIcon(appIcon);
    case Kind::none:
        return Display::defaultFace();
    case Kind::wordDelete:
        return Display::withIcon(u"text.badge.minus"_s);
    case Kind::undo:
        return Display::withIcon(u"arrow.uturn.backward"_s);
    case Kind::dictionaryAdd:
        return Display::withIcon(u"book.fill"_s);
    case Kind::rewrite:
        return Display::withIcon(u"pencil"_s);
    case Kind::rewriteAll:
        return Display::withIconText(u"pencil"_s, u"全文"_s);
    case Kind::cursorLeft:
        return Display::withIcon(u"arrow.left"_s);
    case Kind::cursorRight:
        return Display::withIcon(u"arrow.right"_s);
    case Kind::oneHand:
        if (align == KeyboardSettings::Align::left)
            return Display::withIcon(u"keyboard.onehanded.left"_s);
        if (align == KeyboardSettings::Align::right)
            return Display::withIcon(u"keyboard.onehanded.right"_s);
        return Display::withIcon(u"keyboard"_s);
    case Kind::dictate:
        break;
    }
    return Display::withIcon(appIcon);
}

bool CustomKey::usesRewriteIcon() const
{
    return defaultFaceWith(*this, Kind::rewrite);
}

bool CustomKey::usesAccentBackground() const
{
    return defaultFaceWith(*this, Kind::rewriteAll);
}

bool CustomKey::usesDictateCustomIcon() const
{
    return defaultFaceWith(*this, Kind::dictateCustom);
}

} // namespace vocapel
