#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace vocapel::TextSupport {

// Character counts and cuts are in user-perceived characters (grapheme clusters).
qsizetype graphemeCount(QStringView text);
QString prefixGraphemes(QStringView text, qsizetype count);
// The last `count` clusters.
QString suffixGraphemes(QStringView text, qsizetype count);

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

double roundedHalfAwayFromZero(double value, int decimals);

// What C's printf gives for "%.<precision>f" in the "C" locale: "." as the decimal
// point and exact halves rounded to even (1.25 at one decimal is "1.2").
QString formatFixed(double value, int precision);

} // namespace vocapel::TextSupport
