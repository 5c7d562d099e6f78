#pragma once

#include <QList>
#include <QString>

namespace vocapel::LauncherLabelBreaks {

// How freely a card's label may go onto a new line, from keeping the most together to the
// least. Japanese has no spaces, so a word is a run of one kind of writing: katakana
// ("スクリーンショット"), kanji with the kana that end them ("起こし"), hiragana.
enum class Level {
    // Between words only: after a space, or where the writing changes ("ファイル|起こし").
    words,
    // Also between the dictionary words of a long word ("スクリーン|ショット").
    wordParts,
    // Between any two characters, except before a small kana, a long vowel mark or closing
    // punctuation and after opening punctuation.
    anywhere,
};

// The offsets (UTF-16, each above 0 and below the text's size, ascending) at which the
// label may go onto a new line at `level`. Every offset of a level is one of the next.
QList<qsizetype> opportunities(const QString& label, Level level);

} // namespace vocapel::LauncherLabelBreaks
