#include "Shell/Launcher/LauncherLabelBreaks.h"

#include "Foundation/TextSupport.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>

namespace vocapel::LauncherLabelBreaks {

namespace {

enum class Writing { katakana, hiragana, kanji, other };

char32_t codePointBefore(const QString& text, qsizetype at)
{
    qsizetype width = 0;
    return TextSupport::codePointBefore(text, at, &width);
}

char32_t codePointAt(const QString& text, qsizetype at)
{
    qsizetype width = 0;
    return TextSupport::codePointAt(text, at, &width);
}

Writing writingOf(char32_t c)
{
    // The long vowel mark and the iteration marks belong to the word they stand in.
    if (c == 0x30FC || c == 0xFF70 || c == 0x30FD || c == 0x30FE)
        return Writing::katakana;
    if (c == 0x309D || c == 0x309E)
        return Writing::hiragana;
    if (c == 0x3005)
        return Writing::kanji;
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(UChar32(c), &status)) {
    case USCRIPT_KATAKANA:
        return Writing::katakana;
    case USCRIPT_HIRAGANA:
        return Writing::hiragana;
    case USCRIPT_HAN:
        return Writing::kanji;
    default:
        return Writing::other;
    }
}

// Whether a break between these two would cut a word.
bool insideWord(Writing before, Writing after)
{
    if (before == Writing::katakana)
        return after == Writing::katakana;
    if (before == Writing::kanji)
        return after == Writing::kanji || after == Writing::hiragana;
    if (before == Writing::hiragana)
        return after == Writing::hiragana;
    return false;
}

// The line-break opportunities (or, with `lines` false, the word boundaries) that ICU finds
// inside the text.
QList<qsizetype> boundaries(const QString& text, bool lines)
{
    QList<qsizetype> found;
    UErrorCode status = U_ZERO_ERROR;
    // Strict line breaking keeps small kana and the long vowel mark with what precedes them.
    const icu::Locale japanese("ja@lb=strict");
    std::unique_ptr<icu::BreakIterator> it(lines
            ? icu::BreakIterator::createLineInstance(japanese, status)
            : icu::BreakIterator::createWordInstance(japanese, status));
    if (U_FAILURE(status) || !it)
        return found;
    const icu::UnicodeString source(
        false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    it->setText(source);
    it->first();
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
        if (at > 0 && at < text.size())
            found.append(at);
    }
    return found;
}

bool noBreakBefore(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK)) {
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_GLUE:
    case U_LB_ZWJ:
        return true;
    default:
        return false;
    }
}

bool noBreakAfter(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK)) {
    case U_LB_OPEN_PUNCTUATION:
    case U_LB_GLUE:
    case U_LB_ZWJ:
        return true;
    default:
        return false;
    }
}

QList<qsizetype> united(QList<qsizetype> a, const QList<qsizetype>& b)
{
    a.append(b);
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

QList<qsizetype> wordBreaks(const QString& label, const QList<qsizetype>& lineBreaks)
{
    QList<qsizetype> kept;
    for (const qsizetype at : lineBreaks) {
        if (!insideWord(writingOf(codePointBefore(label, at)), writingOf(codePointAt(label, at))))
            kept.append(at);
    }
    return kept;
}

} // namespace

QList<qsizetype> opportunities(const QString& label, Level level)
{
    if (label.size() < 2)
        return {};
    const QList<qsizetype> lineBreaks = boundaries(label, true);
    const QList<qsizetype> words = wordBreaks(label, lineBreaks);
    if (level == Level::words)
        return words;
    if (level == Level::wordParts) {
        QList<qsizetype> parts;
        for (const qsizetype at : boundaries(label, false)) {
            if (lineBreaks.contains(at))
                parts.append(at);
        }
        return united(words, parts);
    }
    QList<qsizetype> characters;
    for (const qsizetype at : TextSupport::graphemeEnds(label)) {
        if (at <= 0 || at >= label.size())
            continue;
        if (!noBreakBefore(codePointAt(label, at)) && !noBreakAfter(codePointBefore(label, at)))
            characters.append(at);
    }
    return united(lineBreaks, characters);
}

} // namespace vocapel::LauncherLabelBreaks
