#include "Phone/Compose/UserDictionaryBridge.h"

#include "Foundation/KanaSupport.h"
#include "Foundation/TextSupport.h"
#include "Storage/DataStore.h"

#include <QSet>

namespace vocapel::UserDictionaryBridge {

namespace {

// Expansions longer than this are not words.
constexpr qsizetype maxDocumentText = 40;

// Hiragana, katakana, the prolonged sound mark and the iteration marks only (not the
// middle dot).
bool isAllKana(const QString& text)
{
    for (QChar c : text) {
        const char16_t code = c.unicode();
        const bool kana = (code >= 0x3041 && code <= 0x3096) || (code >= 0x309D && code <= 0x309F)
            || (code >= 0x30A1 && code <= 0x30FA) || (code >= 0x30FC && code <= 0x30FF);
        if (!kana)
            return false;
    }
    return true;
}

// The reading in hiragana, or none when it is not all kana.
std::optional<QString> rubyOf(const QString& reading)
{
    const QString composed = TextSupport::nfc(reading);
    if (composed.isEmpty() || !isAllKana(composed))
        return std::nullopt;
    return KanaSupport::katakanaToHiragana(composed);
}

} // namespace

QList<WordPair> entries(const QString& dictionaryText)
{
    QList<WordPair> pairs;
    for (const DictionaryEntry& entry : DataStore::parseDictionary(dictionaryText)) {
        if (const auto ruby = rubyOf(entry.reading))
            pairs.append({entry.surface, *ruby});
    }
    return pairs;
}

QList<WordPair> entries(const QList<LexiconEntry>& lexicon)
{
    QList<WordPair> pairs;
    for (const LexiconEntry& entry : lexicon) {
        if (entry.documentText.isEmpty() || entry.documentText == entry.userInput
            || TextSupport::graphemeCount(entry.documentText) > maxDocumentText)
            continue;
        if (const auto ruby = rubyOf(entry.userInput))
            pairs.append({entry.documentText, *ruby});
    }
    return merged({}, pairs);
}

QList<WordPair> merged(const QList<WordPair>& dictionary, const QList<WordPair>& lexicon)
{
    QList<WordPair> result;
    QSet<std::pair<QString, QString>> seen;
    for (const QList<WordPair>* list : {&dictionary, &lexicon}) {
        for (const WordPair& pair : *list) {
            const std::pair<QString, QString> key{pair.word, pair.ruby};
            if (seen.contains(key))
                continue;
            seen.insert(key);
            result.append(pair);
        }
    }
    return result;
}

} // namespace vocapel::UserDictionaryBridge
