#include "HotkeySpec.h"

#include "Foundation/TextSupport.h"
#include "Hotkeys/HotkeyParseError.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <utility>

namespace vocapel {

namespace {

// The keys that can be hotkeys, with their virtual key codes on the ANSI layout.
constexpr std::array<std::pair<const char*, quint32>, 57> keyCodes{{
    {"f1", 122},
    {"f2", 120},
    {"f3", 99},
    {"f4", 118},
    {"f5", 96},
    {"f6", 97},
    {"f7", 98},
    {"f8", 100},
    {"f9", 101},
    {"f10", 109},
    {"f11", 103},
    {"f12", 111},
    {"f13", 105},
    {"f14", 107},
    {"f15", 113},
    {"f16", 106},
    {"f17", 64},
    {"f18", 79},
    {"f19", 80},
    {"a", 0},
    {"s", 1},
    {"d", 2},
    {"f", 3},
    {"h", 4},
    {"g", 5},
    {"z", 6},
    {"x", 7},
    {"c", 8},
    {"v", 9},
    {"b", 11},
    {"q", 12},
    {"w", 13},
    {"e", 14},
    {"r", 15},
    {"y", 16},
    {"t", 17},
    {"o", 31},
    {"u", 32},
    {"i", 34},
    {"p", 35},
    {"l", 37},
    {"j", 38},
    {"k", 40},
    {"n", 45},
    {"m", 46},
    {"1", 18},
    {"2", 19},
    {"3", 20},
    {"4", 21},
    {"6", 22},
    {"5", 23},
    {"9", 25},
    {"7", 26},
    {"8", 28},
    {"0", 29},
    {"space", 49},
    {"fn", 63},
}};

struct KeyTable {
    QHash<QString, quint32> codeByName;
    QHash<quint32, QString> nameByCode;
};

// Built on first use; a function-local static is initialised once even when two threads
// arrive together.
const KeyTable& keyTable()
{
    static const KeyTable table = [] {
        KeyTable built;
        for (const auto& [name, code] : keyCodes) {
            built.codeByName.insert(QString::fromLatin1(name), code);
            built.nameByCode.insert(code, QString::fromLatin1(name));
        }
        return built;
    }();
    return table;
}

struct Modifier {
    quint32 bit;
    const char* name;
    // The key's name on this desktop's keyboards and in its own shortcut settings.
    const char* display;
};

// In the order the canonical text of a captured key uses. The stored "cmd" and "opt" are
// the Super and Alt keys here.
constexpr std::array<Modifier, 4> modifierTable{{
    {HotkeySpec::shiftKey, "shift", "Shift"},
    {HotkeySpec::cmdKey, "cmd", "Super"},
    {HotkeySpec::optionKey, "opt", "Alt"},
    {HotkeySpec::controlKey, "ctrl", "Ctrl"},
}};

// The order in which this desktop writes a shortcut's modifiers; the stored text keeps its
// own order.
constexpr std::array<quint32, 4> displayOrder{
    HotkeySpec::controlKey, HotkeySpec::optionKey, HotkeySpec::shiftKey, HotkeySpec::cmdKey};

const Modifier& modifierForBit(quint32 bit)
{
    for (const Modifier& modifier : modifierTable) {
        if (modifier.bit == bit)
            return modifier;
    }
    return modifierTable.front();
}

const Modifier* modifierForWord(const QString& word)
{
    static const QHash<QString, quint32> bitByWord{
        {QStringLiteral("cmd"), HotkeySpec::cmdKey},
        {QStringLiteral("command"), HotkeySpec::cmdKey},
        {QStringLiteral("opt"), HotkeySpec::optionKey},
        {QStringLiteral("option"), HotkeySpec::optionKey},
        {QStringLiteral("alt"), HotkeySpec::optionKey},
        {QStringLiteral("ctrl"), HotkeySpec::controlKey},
        {QStringLiteral("control"), HotkeySpec::controlKey},
        {QStringLiteral("shift"), HotkeySpec::shiftKey},
    };
    auto found = bitByWord.constFind(word);
    if (found == bitByWord.constEnd())
        return nullptr;
    return &modifierForBit(*found);
}

} // namespace

HotkeySpec HotkeySpec::parse(const QString& text)
{
    QStringList pieces = text.toLower().split(QLatin1Char('+'), Qt::KeepEmptyParts);
    for (QString& piece : pieces)
        piece = TextSupport::trimmed(piece);

    const QString fn = QStringLiteral("fn");
    if (pieces.contains(fn) && pieces != QStringList{fn})
        throw HotkeyParseError::unsupported(fn);

    quint32 modifiers = 0;
    QStringList modifierNames;
    std::optional<quint32> keyCode;
    QString keyName;
    for (const QString& piece : pieces) {
        if (const Modifier* modifier = modifierForWord(piece)) {
            modifiers |= modifier->bit;
            const QString name = QString::fromLatin1(modifier->name);
            if (!modifierNames.contains(name))
                modifierNames.append(name);
            continue;
        }
        auto found = keyTable().codeByName.constFind(piece);
        if (piece.isEmpty() || found == keyTable().codeByName.constEnd())
            throw HotkeyParseError::unsupported(piece);
        if (keyCode)
            throw HotkeyParseError::multipleMainKeys();
        keyCode = *found;
        keyName = piece;
    }
    if (!keyCode)
        throw HotkeyParseError::missingMainKey();

    modifierNames.append(keyName);
    return {*keyCode, modifiers, modifierNames.join(QLatin1Char('+'))};
}

std::optional<HotkeySpec> HotkeySpec::captured(quint32 keyCode, quint32 modifiers)
{
    if (keyCode == fnKeyCode && modifiers != 0)
        return std::nullopt;
    auto name = mainKey(keyCode);
    if (!name)
        return std::nullopt;
    QStringList parts;
    for (const Modifier& modifier : modifierTable) {
        if (modifiers & modifier.bit)
            parts.append(QString::fromLatin1(modifier.name));
    }
    parts.append(*name);
    return HotkeySpec{keyCode, modifiers & allModifiers, parts.join(QLatin1Char('+'))};
}

std::optional<QString> HotkeySpec::mainKey(quint32 keyCode)
{
    auto found = keyTable().nameByCode.constFind(keyCode);
    if (found == keyTable().nameByCode.constEnd())
        return std::nullopt;
    return *found;
}

QString HotkeySpec::displayWord(const QString& piece)
{
    const QString word = TextSupport::trimmed(piece).toLower();
    if (const Modifier* modifier = modifierForWord(word))
        return QString::fromLatin1(modifier->display);
    if (word == QLatin1String("space"))
        return QStringLiteral("Space");
    if (word == QLatin1String("fn"))
        return QStringLiteral("Fn");
    return word.toUpper();
}

QString HotkeySpec::displayWords(const QString& text)
{
    QStringList shown;
    for (const QString& piece : text.split(QLatin1Char('+'), Qt::KeepEmptyParts))
        shown.append(displayWord(piece));
    return shown.join(QLatin1Char('+'));
}

QString HotkeySpec::displayName() const
{
    if (isFnAlone())
        return displayWord(QStringLiteral("fn"));
    QStringList display;
    auto name = mainKey(keyCode);
    if (!name)
        return displayWords(normalized);

    for (const quint32 bit : displayOrder) {
        if (modifiers & bit)
            display.append(QString::fromLatin1(modifierForBit(bit).display));
    }
    display.append(displayWord(*name));
    return display.join(QLatin1Char('+'));
}

} // namespace vocapel
