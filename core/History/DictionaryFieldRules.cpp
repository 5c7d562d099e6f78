#include "History/DictionaryFieldRules.h"

namespace vocapel::DictionaryFieldRules {

namespace {

// Every break the file's reader ends a line at.
bool hasLineBreak(const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case 0x0B:
        case 0x0C:
        case u'\r':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool breaksLine(const QString& text)
{
    return text.contains(QLatin1Char(',')) || hasLineBreak(text);
}

} // namespace

std::optional<QString> problem(
    const QString& surface, const QString& reading, const QStringList& wrongs)
{
    bool lineBroken = breaksLine(surface) || breaksLine(reading);
    bool piped = false;
    for (const QString& wrong : wrongs) {
        lineBroken = lineBroken || breaksLine(wrong);
        piped = piped || wrong.contains(QLatin1Char('|'));
    }
    if (lineBroken)
        return QStringLiteral("辞書の表記・読み・誤認識例に「,」と改行は使えません");
    if (piped)
        return QStringLiteral("辞書の誤認識例に「|」は使えません");
    if (surface.startsWith(QLatin1Char('#')))
        return QStringLiteral("辞書の表記を「#」で始めることはできません");
    return std::nullopt;
}

} // namespace vocapel::DictionaryFieldRules
