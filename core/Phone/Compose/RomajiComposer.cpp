#include "Phone/Compose/RomajiComposer.h"

#include <QStringList>

namespace vocapel::RomajiComposer {

namespace {

// Key and kana alternate, separated by single spaces.
constexpr const char16_t* tableText
    = u"a あ i い u う e え o お "
      u"ka か ki き ku く ke け ko こ kya きゃ kyi きぃ kyu きゅ kye きぇ kyo きょ "
      u"ca か cu く co こ ci し ce せ chi ち cha ちゃ chu ちゅ che ちぇ cho ちょ "
      u"cya ちゃ cyi ちぃ cyu ちゅ cye ちぇ cyo ちょ "
      u"qa くぁ qi くぃ qu く qe くぇ qo くぉ "
      u"ga が gi ぎ gu ぐ ge げ go ご gya ぎゃ gyi ぎぃ gyu ぎゅ gye ぎぇ gyo ぎょ "
      u"sa さ si し shi し su す se せ so そ sha しゃ shu しゅ she しぇ sho しょ "
      u"sya しゃ syi しぃ syu しゅ sye しぇ syo しょ "
      u"za ざ zi じ zu ず ze ぜ zo ぞ zya じゃ zyi じぃ zyu じゅ zye じぇ zyo じょ "
      u"ji じ ja じゃ ju じゅ je じぇ jo じょ jya じゃ jyi じぃ jyu じゅ jye じぇ jyo じょ "
      u"ta た ti ち tu つ tsu つ te て to と tya ちゃ tyi ちぃ tyu ちゅ tye ちぇ tyo ちょ "
      u"tsa つぁ tsi つぃ tse つぇ tso つぉ tha てゃ thi てぃ thu てゅ the てぇ tho てょ "
      u"twu とぅ "
      u"da だ di ぢ du づ de で do ど dya ぢゃ dyi ぢぃ dyu ぢゅ dye ぢぇ dyo ぢょ "
      u"dha でゃ dhi でぃ dhu でゅ dhe でぇ dho でょ dwu どぅ "
      u"na な ni に nu ぬ ne ね no の nya にゃ nyi にぃ nyu にゅ nye にぇ nyo にょ nn ん "
      u"xn ん xa ぁ xi ぃ xu ぅ xe ぇ xo ぉ la ぁ li ぃ lu ぅ le ぇ lo ぉ "
      u"xya ゃ xyu ゅ xyo ょ lya ゃ lyu ゅ lyo ょ xtu っ xtsu っ ltu っ ltsu っ "
      u"xwa ゎ lwa ゎ xka ヵ xke ヶ "
      u"ha は hi ひ hu ふ he へ ho ほ hya ひゃ hyi ひぃ hyu ひゅ hye ひぇ hyo ひょ "
      u"fu ふ fa ふぁ fi ふぃ fe ふぇ fo ふぉ fyu ふゅ "
      u"ba ば bi び bu ぶ be べ bo ぼ bya びゃ byi びぃ byu びゅ bye びぇ byo びょ "
      u"va ゔぁ vi ゔぃ vu ゔ ve ゔぇ vo ゔぉ "
      u"pa ぱ pi ぴ pu ぷ pe ぺ po ぽ pya ぴゃ pyi ぴぃ pyu ぴゅ pye ぴぇ pyo ぴょ "
      u"ma ま mi み mu む me め mo も mya みゃ myi みぃ myu みゅ mye みぇ myo みょ "
      u"ya や yi い yu ゆ ye いぇ yo よ "
      u"ra ら ri り ru る re れ ro ろ rya りゃ ryi りぃ ryu りゅ rye りぇ ryo りょ "
      u"wa わ wi うぃ wu う we うぇ wo を wha うぁ whi うぃ whu う whe うぇ who うぉ";

bool isPendingLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// The text split before its trailing run of single-letter characters a to z.
std::pair<QStringView, QStringView> split(QStringView text)
{
    qsizetype start = text.size();
    while (start > 0 && isPendingLetter(text[start - 1]))
        --start;
    return {text.first(start), text.sliced(start)};
}

bool isVowel(QChar c)
{
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}

} // namespace

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        const QStringList items = QString::fromUtf16(tableText).split(u' ');
        for (qsizetype i = 0; i + 1 < items.size(); i += 2)
            result.insert(items[i], items[i + 1]);
        return result;
    }();
    return map;
}

const QSet<QString>& prefixes()
{
    static const QSet<QString> set = [] {
        QSet<QString> result;
        for (auto it = table().constKeyValueBegin(); it != table().constKeyValueEnd(); ++it) {
            for (qsizetype length = 1; length < it->first.size(); ++length)
                result.insert(it->first.first(length));
        }
        return result;
    }();
    return set;
}

QString append(QStringView letter, QStringView text)
{
    const auto [head, tail] = split(text);
    if (letter.size() != 1 || !isPendingLetter(letter[0])) {
        if (tail == u"n")
            return head.toString() + QChar(u'ん') + letter.toString();
        return text.toString() + letter.toString();
    }
    QString output = head.toString();
    QString buffer = tail.toString() + letter.toString();
    while (!buffer.isEmpty()) {
        if (const auto kana = table().constFind(buffer); kana != table().constEnd()) {
            output += *kana;
            buffer.clear();
            break;
        }
        if (prefixes().contains(buffer))
            break;
        const QChar first = buffer[0];
        const std::optional<QChar> second
            = buffer.size() > 1 ? std::optional<QChar>(buffer[1]) : std::nullopt;
        if (second == first && !isVowel(first) && first != u'n')
            output += QChar(u'っ'); // a doubled consonant
        else if (buffer.startsWith(u"tc"))
            output += QChar(u'っ');
        else if (first != u'n')
            output += first; // stays in the text as a letter
        else if (second)
            output += isVowel(*second) || *second == u'y' || *second == u'n' ? QChar(u'n')
                                                                             : QChar(u'ん');
        else
            output += QChar(u'n');
        buffer.remove(0, 1);
    }
    return output + buffer;
}

QString finalize(QStringView text)
{
    const auto [head, tail] = split(text);
    return tail == u"n" ? head.toString() + QChar(u'ん') : text.toString();
}

QString reading(QStringView text)
{
    const auto [head, tail] = split(text);
    return tail == u"n" ? head.toString() + QChar(u'ん') : head.toString();
}

} // namespace vocapel::RomajiComposer
