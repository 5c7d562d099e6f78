#include "Phone/Keyboard/FlickTable.h"

#include "Phone/Keyboard/ShiftState.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vocapel {

namespace FlickTable {

bool isPunctuationKey(QStringView key)
{
    return key == punctuationKey || key == commaKey;
}

const QHash<QString, QStringList>& rows()
{
    static const QHash<QString, QStringList> table{
        {u"あ"_s, {u"あ"_s, u"い"_s, u"う"_s, u"え"_s, u"お"_s}},
        {u"か"_s, {u"か"_s, u"き"_s, u"く"_s, u"け"_s, u"こ"_s}},
        {u"さ"_s, {u"さ"_s, u"し"_s, u"す"_s, u"せ"_s, u"そ"_s}},
        {u"た"_s, {u"た"_s, u"ち"_s, u"つ"_s, u"て"_s, u"と"_s}},
        {u"な"_s, {u"な"_s, u"に"_s, u"ぬ"_s, u"ね"_s, u"の"_s}},
        {u"は"_s, {u"は"_s, u"ひ"_s, u"ふ"_s, u"へ"_s, u"ほ"_s}},
        {u"ま"_s, {u"ま"_s, u"み"_s, u"む"_s, u"め"_s, u"も"_s}},
        {u"や"_s, {u"や"_s, u"\uFF08"_s, u"ゆ"_s, u"\uFF09"_s, u"よ"_s}},
        {u"ら"_s, {u"ら"_s, u"り"_s, u"る"_s, u"れ"_s, u"ろ"_s}},
        {u"わ"_s, {u"わ"_s, u"を"_s, u"ん"_s, u"\u30FC"_s, u"\u301C"_s}},
        {QString::fromUtf16(punctuationKey),
            {u"、"_s, u"。"_s, u"\uFF1F"_s, u"\uFF01"_s, u"\u2026"_s}},
    };
    return table;
}

const QStringList& keys()
{
    static const QStringList list{u"あ"_s, u"か"_s, u"さ"_s, u"た"_s, u"な"_s, u"は"_s, u"ま"_s,
        u"や"_s, u"ら"_s, u"わ"_s, QString::fromUtf16(punctuationKey),
        QString::fromUtf16(modifierKey)};
    return list;
}

std::optional<QString> character(
    QStringView key, FlickDirection direction, const QString& comma, const QString& period)
{
    const bool punctuation = isPunctuationKey(key);
    if (punctuation && direction == FlickDirection::center)
        return comma;
    if (punctuation && direction == FlickDirection::left)
        return period;
    const auto found
        = rows().constFind(punctuation ? QString::fromUtf16(punctuationKey) : key.toString());
    if (found == rows().constEnd())
        return std::nullopt;
    return found->at(direction.rawValue());
}

} // namespace FlickTable

namespace AlphaFlickTable {

namespace {

// An empty text is a direction without a character.
using AlphaRow = std::array<QString, 5>;

const QHash<QString, AlphaRow>& alphaRows()
{
    static const QHash<QString, AlphaRow> table{
        {u"@#/&"_s, {u"@"_s, u"#"_s, u"/"_s, u"&"_s, u"1"_s}},
        {u"ABC"_s, {u"a"_s, u"b"_s, u"c"_s, {}, u"2"_s}},
        {u"DEF"_s, {u"d"_s, u"e"_s, u"f"_s, {}, u"3"_s}},
        {u"GHI"_s, {u"g"_s, u"h"_s, u"i"_s, {}, u"4"_s}},
        {u"JKL"_s, {u"j"_s, u"k"_s, u"l"_s, {}, u"5"_s}},
        {u"MNO"_s, {u"m"_s, u"n"_s, u"o"_s, {}, u"6"_s}},
        {u"PQRS"_s, {u"p"_s, u"q"_s, u"r"_s, u"s"_s, u"7"_s}},
        {u"TUV"_s, {u"t"_s, u"u"_s, u"v"_s, {}, u"8"_s}},
        {u"WXYZ"_s, {u"w"_s, u"x"_s, u"y"_s, u"z"_s, u"9"_s}},
        {u"'\"()"_s, {u"'"_s, u"\""_s, u"("_s, u")"_s, u"0"_s}},
        {u".,?!"_s, {u"."_s, u","_s, u"?"_s, u"!"_s, u"_"_s}},
    };
    return table;
}

// One Unicode scalar below 128, or the CR LF pair that counts as one character.
bool isASCIICharacter(QStringView text)
{
    return (text.size() == 1 && text[0].unicode() < 128) || text == u"\r\n";
}

} // namespace

const QStringList& keys()
{
    static const QStringList list{u"@#/&"_s, u"ABC"_s, u"DEF"_s, u"GHI"_s, u"JKL"_s, u"MNO"_s,
        u"PQRS"_s, u"TUV"_s, u"WXYZ"_s, u"'\"()"_s, u".,?!"_s, u"a/A"_s};
    return list;
}

std::optional<QString> character(QStringView key, FlickDirection direction)
{
    const auto found = alphaRows().constFind(key.toString());
    if (found == alphaRows().constEnd() || found->at(direction.rawValue()).isEmpty())
        return std::nullopt;
    return found->at(direction.rawValue());
}

std::optional<QString> next(QStringView after, QStringView key, bool shifted)
{
    if (!isASCIICharacter(after))
        return std::nullopt;
    QStringList cycle;
    for (FlickDirection direction : FlickDirection::allCases()) {
        if (const auto entry = character(key, direction))
            cycle.append(*entry);
    }
    const qsizetype position = cycle.indexOf(after.toString().toLower());
    if (position < 0)
        return std::nullopt;
    QString following = cycle[(position + 1) % cycle.size()];
    if (shifted)
        following = AlphaShift(AlphaShift::lock).apply(following).text;
    return following.left(1);
}

} // namespace AlphaFlickTable

namespace SymbolTable {

const QList<QStringList>& rows()
{
    static const QList<QStringList> table = [] {
        QList<QStringList> result;
        for (QStringView symbols : {u"!@#$%^&*()", u"-_=+{}|[]\\", u"`~×÷±;:'\"", u"¥€£°<>?/"}) {
            QStringList row;
            for (QChar symbol : symbols)
                row.append(QString(symbol));
            result.append(row);
        }
        return result;
    }();
    return table;
}

} // namespace SymbolTable

} // namespace vocapel
