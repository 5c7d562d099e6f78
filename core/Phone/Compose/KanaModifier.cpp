#include "Phone/Compose/KanaModifier.h"

#include <QHash>

namespace vocapel::KanaModifier {

namespace {

using CharacterMap = QHash<QChar, QChar>;

CharacterMap paired(QStringView from, QStringView to)
{
    CharacterMap map;
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
        map.insert(from[i], to[i]);
    return map;
}

const CharacterMap& voicedMap()
{
    static const CharacterMap map
        = paired(u"かきくけこさしすせそたちつてとはひふへほうぱぴぷぺぽっぅ",
            u"がぎぐげござじずぜぞだぢづでどばびぶべぼゔばびぶべぼづゔ");
    return map;
}

const CharacterMap& semiVoicedMap()
{
    static const CharacterMap map = paired(u"はひふへほばびぶべぼ", u"ぱぴぷぺぽぱぴぷぺぽ");
    return map;
}

const CharacterMap& smallMap()
{
    static const CharacterMap map
        = paired(u"あいうえおつやゆよわづゔ", u"ぁぃぅぇぉっゃゅょゎっぅ");
    return map;
}

const CharacterMap& cycleMap()
{
    static const CharacterMap map = [] {
        CharacterMap result;
        auto addCycle = [&result](QStringView cycle) {
            for (qsizetype i = 0; i < cycle.size(); ++i)
                result.insert(cycle[i], cycle[(i + 1) % cycle.size()]);
        };
        for (QStringView pair : {u"かが", u"きぎ", u"くぐ", u"けげ", u"こご", u"さざ", u"しじ",
                 u"すず", u"せぜ", u"そぞ", u"ただ", u"ちぢ", u"てで", u"とど"})
            addCycle(pair);
        for (QStringView triple :
            {u"つっづ", u"はばぱ", u"ひびぴ", u"ふぶぷ", u"へべぺ", u"ほぼぽ", u"うぅゔ"})
            addCycle(triple);
        for (QStringView pair :
            {u"あぁ", u"いぃ", u"えぇ", u"おぉ", u"やゃ", u"ゆゅ", u"よょ", u"わゎ"})
            addCycle(pair);
        return result;
    }();
    return map;
}

std::optional<QString> lookUp(const CharacterMap& map, QStringView character)
{
    // A kana written with a combining sound mark is the same character as its
    // precomposed form.
    const QString composed = character.toString().normalized(QString::NormalizationForm_C);
    if (composed.size() != 1)
        return std::nullopt;
    const auto found = map.constFind(composed[0]);
    if (found == map.constEnd())
        return std::nullopt;
    return QString(*found);
}

} // namespace

std::optional<QString> apply(Kind kind, QStringView character)
{
    switch (kind) {
    case Kind::voiced:
        return lookUp(voicedMap(), character);
    case Kind::semiVoiced:
        return lookUp(semiVoicedMap(), character);
    case Kind::small:
        return lookUp(smallMap(), character);
    }
    return std::nullopt;
}

std::optional<QString> voiced(QStringView character)
{
    return apply(Kind::voiced, character);
}

std::optional<QString> semiVoiced(QStringView character)
{
    return apply(Kind::semiVoiced, character);
}

std::optional<QString> small(QStringView character)
{
    return apply(Kind::small, character);
}

std::optional<QString> next(QStringView character)
{
    return lookUp(cycleMap(), character);
}

} // namespace vocapel::KanaModifier
