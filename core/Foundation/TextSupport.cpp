#include "TextSupport.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace vocapel::TextSupport {
namespace {

// Break iterators are costly to create; one per thread, re-pointed at each text.
icu::BreakIterator* characterIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return iterator.get();
}

template <typename Visit> void forEachBoundary(QStringView text, Visit&& visit)
{
    icu::BreakIterator* it = characterIterator();
    if (!it || text.isEmpty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUChars(
        nullptr, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    if (U_FAILURE(status))
        return;
    it->setText(ut, status);
    if (U_SUCCESS(status)) {
        it->first();
        for (int32_t pos = it->next(); pos != icu::BreakIterator::DONE; pos = it->next()) {
            if (!visit(qsizetype(pos)))
                break;
        }
    }
    // Leave the iterator pointing at no foreign memory.
    static const UChar empty[1] = {0};
    UErrorCode resetStatus = U_ZERO_ERROR;
    UText* emptyText = utext_openUChars(nullptr, empty, 0, &resetStatus);
    it->setText(emptyText, resetStatus);
    utext_close(emptyText);
    utext_close(ut);
}

} // namespace

char32_t codePointAt(QStringView text, qsizetype i, qsizetype* width)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *width = 1;
    return c.unicode();
}

char32_t codePointBefore(QStringView text, qsizetype end, qsizetype* width)
{
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(text[end - 2], c);
    }
    *width = 1;
    return c.unicode();
}

qsizetype graphemeCount(QStringView text)
{
    qsizetype count = 0;
    forEachBoundary(text, [&](qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QList<qsizetype> graphemeEnds(QStringView text)
{
    QList<qsizetype> ends;
    forEachBoundary(text, [&](qsizetype pos) {
        ends.append(pos);
        return true;
    });
    return ends;
}

QString prefixGraphemes(QStringView text, qsizetype count)
{
    if (count <= 0)
        return {};
    qsizetype end = text.size();
    qsizetype seen = 0;
    forEachBoundary(text, [&](qsizetype pos) {
        if (++seen == count) {
            end = pos;
            return false;
        }
        return true;
    });
    return text.first(end).toString();
}

QString suffixGraphemes(QStringView text, qsizetype count)
{
    const qsizetype total = graphemeCount(text);
    if (count >= total)
        return text.toString();
    if (count <= 0)
        return {};
    qsizetype start = 0;
    qsizetype seen = 0;
    const qsizetype skip = total - count;
    forEachBoundary(text, [&](qsizetype pos) {
        if (++seen == skip) {
            start = pos;
            return false;
        }
        return true;
    });
    return text.mid(start).toString();
}

QString droppingLastGraphemes(QStringView text, qsizetype count)
{
    if (count <= 0)
        return text.toString();
    const qsizetype keep = graphemeCount(text) - count;
    return keep > 0 ? prefixGraphemes(text, keep) : QString();
}

namespace {

QString normalized(QStringView text, const icu::Normalizer2* (*instance)(UErrorCode&))
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    if (U_FAILURE(status) || !normalizer)
        return text.toString();
    const icu::UnicodeString source(
        false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    const icu::UnicodeString result = normalizer->normalize(source, status);
    if (U_FAILURE(status))
        return text.toString();
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}

} // namespace

QString nfc(QStringView text)
{
    return normalized(text, icu::Normalizer2::getNFCInstance);
}

QString nfkc(QStringView text)
{
    return normalized(text, icu::Normalizer2::getNFKCInstance);
}

bool canonicallyEqual(QStringView a, QStringView b)
{
    return a == b || nfc(a) == nfc(b);
}

bool hasSuffix(QStringView text, QStringView suffix)
{
    if (suffix.isEmpty())
        return true;
    const QString whole = nfc(text);
    const QString tail = nfc(suffix);
    if (!whole.endsWith(tail))
        return false;
    const qsizetype start = whole.size() - tail.size();
    if (start == 0)
        return true;
    bool onBoundary = false;
    forEachBoundary(whole, [&](qsizetype pos) {
        onBoundary = pos == start;
        return pos < start;
    });
    return onBoundary;
}

bool isWhiteSpace(char32_t c)
{
    // Most text is ASCII: answer it without a property lookup.
    if (c < 0x80)
        return c == u' ' || (c >= 0x09 && c <= 0x0D);
    return u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE);
}

bool isWhiteSpaceOrNewline(char32_t c)
{
    return isWhiteSpace(c);
}

QStringView trimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end) {
        qsizetype w = 0;
        if (!isWhiteSpace(codePointAt(text, start, &w)))
            break;
        start += w;
    }
    while (end > start) {
        qsizetype w = 0;
        if (!isWhiteSpace(codePointBefore(text, end, &w)))
            break;
        end -= w;
    }
    return text.sliced(start, end - start);
}

QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

QString removingWhiteSpace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype w = 0;
        const char32_t c = codePointAt(text, i, &w);
        if (!isWhiteSpace(c))
            out.append(text.sliced(i, w));
        i += w;
    }
    return out;
}

QStringList splitLines(QStringView text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == 0x0B || c == 0x0C || c == u'\r' || c == 0x85 || c == 0x2028
            || c == 0x2029) {
            pieces.append(text.sliced(start, i - start).toString());
            start = i + 1;
        }
    }
    pieces.append(text.sliced(start).toString());
    return pieces;
}

QString droppingBOM(const QString& text)
{
    if (text.startsWith(QChar(0xFEFF)))
        return text.mid(1);
    return text;
}

std::optional<qint64> parseDecimalInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'+' || text[0] == u'-') {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate negatively so that the minimum value parses too.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        return -value;
    }
    return value;
}

std::optional<qint64> parseTypedInteger(QStringView text)
{
    QString ascii = trimmedView(text).toString();
    for (QChar& c : ascii) {
        const char16_t unit = c.unicode();
        if (unit >= u'\uFF10' && unit <= u'\uFF19')
            c = QChar(u'0' + (unit - u'\uFF10'));
        else if (unit == u'\uFF0B')
            c = QChar(u'+');
        else if (unit == u'\uFF0D')
            c = QChar(u'-');
    }
    return parseDecimalInteger(ascii);
}

double roundedHalfAwayFromZero(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // A value this large has no fractional digits left; scaling it would give infinity.
    if (!std::isfinite(scaled))
        return value;
    return std::round(scaled) / scale;
}

QString formatFixed(double value, int precision)
{
    if (std::isnan(value))
        return value < 0 || std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Room for the 309 integer digits of the largest double, the sign, the point and the
    // decimals (a negative precision means printf's default of 6).
    std::string buffer(320 + std::size_t(std::max(precision, 6)), '\0');
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    if (result.ec != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace vocapel::TextSupport
