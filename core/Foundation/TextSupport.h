#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace vocapel::TextSupport {

// Character counts and cuts are in user-perceived characters (grapheme clusters).
qsizetype graphemeCount(QStringView text);
// Where each cluster ends, as UTF-16 offsets in order (the last is the text's size).
QList<qsizetype> graphemeEnds(QStringView text);
QString prefixGraphemes(QStringView text, qsizetype count);
// The last `count` clusters.
QString suffixGraphemes(QStringView text, qsizetype count);
// The text without its last `count` clusters (empty when it has no more than that).
QString droppingLastGraphemes(QStringView text, qsizetype count);

// Unicode normalisation forms (ICU).
QString nfc(QStringView text);
QString nfkc(QStringView text);
// Equal under Unicode canonical equivalence ("が" and "か" + U+3099 are equal).
bool canonicallyEqual(QStringView a, QStringView b);
// Whether `text` ends with `suffix` under canonical equivalence, the suffix starting on a
// cluster boundary of the text. An empty suffix always matches.
bool hasSuffix(QStringView text, QStringView suffix);

// The code point that starts at `i` or ends at `end`, a surrogate pair read as one; `width`
// gets its length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* width);
char32_t codePointBefore(QStringView text, qsizetype end, qsizetype* width);

// Unicode White_Space (includes U+3000; excludes U+200B and U+FEFF).
bool isWhiteSpace(char32_t c);
bool isWhiteSpaceOrNewline(char32_t c);
// Trims Unicode white space (and line breaks) at both ends.
QString trimmed(QStringView text);
// The same as a view into `text`, without copying.
QStringView trimmedView(QStringView text);
QString removingWhiteSpace(QStringView text);

// Each LF, VT, FF, CR, U+0085, U+2028, U+2029 ends a piece; CR LF gives an empty piece.
QStringList splitLines(QStringView text);
QString droppingBOM(const QString& text);

// Optional sign and ASCII digits only; blanks or overflow give no value.
std::optional<qint64> parseDecimalInteger(QStringView text);
// A whole number as a person types it into a field: white space (U+3000 too) around it,
// and the full-width digits and signs an input method gives, read as ASCII ones.
std::optional<qint64> parseTypedInteger(QStringView text);

double roundedHalfAwayFromZero(double value, int decimals);

// What C's printf gives for "%.<precision>f" in the "C" locale: "." as the decimal
// point and exact halves rounded to even (1.25 at one decimal is "1.2").
QString formatFixed(double value, int precision);

} // namespace vocapel::TextSupport
