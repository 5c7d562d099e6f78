#pragma once

#include <QList>
#include <QString>

namespace vocapel::UserDictionaryBridge {

// A written form and its reading in hiragana.
struct WordPair {
    QString word;
    QString ruby;

    bool operator==(const WordPair&) const = default;
};

// One text shortcut of the phone's own lexicon: what is typed and what it stands for.
struct LexiconEntry {
    QString userInput;
    QString documentText;
};

// The entries of a personal dictionary file whose reading is all kana, the reading in
// hiragana. Duplicates stay.
QList<WordPair> entries(const QString& dictionaryText);
// The shortcuts whose typed text is all kana and whose expansion is short, without
// duplicates.
QList<WordPair> entries(const QList<LexiconEntry>& lexicon);
// The dictionary pairs, then the lexicon pairs, each pair once at its first place.
QList<WordPair> merged(const QList<WordPair>& dictionary, const QList<WordPair>& lexicon);

} // namespace vocapel::UserDictionaryBridge
