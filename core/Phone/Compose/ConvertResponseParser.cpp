#include "Phone/Compose/ConvertResponseParser.h"

#include "Foundation/TextSupport.h"

#include <unicode/regex.h>

#include <memory>

namespace vocapel::ConvertResponseParser {

namespace {

// At most this many characters per character of the reading.
constexpr qsizetype maxExpansion = 6;

bool isLineBreak(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i]))
            return text.first(i);
    }
    return text;
}

// A list number ("1." "2:") or a bullet ("-" "・") with the white space after it.
const icu::RegexPattern* listMarker()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString(u"^(?:[0-9]+[.:]|[-・])\\s*"), 0, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

// The length of a leading list marker, or 0.
qsizetype listMarkerLength(const QString& text)
{
    const icu::RegexPattern* pattern = listMarker();
    if (!pattern)
        return 0;
    const icu::UnicodeString input(
        false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher->lookingAt(status) || U_FAILURE(status))
        return 0;
    return matcher->end(status);
}

bool isQuotePair(const QString& open, const QString& close)
{
    static const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"\"", u"\""}, {u"'", u"'"}, {u"「", u"」"}, {u"『", u"』"}, {u"“", u"”"}, {u"‘", u"’"}};
    for (const auto& [first, last] : pairs) {
        if (open == first && close == last)
            return true;
    }
    return false;
}

QString cleanLine(const QString& line)
{
    QString text = TextSupport::trimmed(line);
    while (!text.isEmpty()) {
        if (const qsizetype marker = listMarkerLength(text); marker > 0) {
            text = TextSupport::trimmed(QStringView(text).sliced(marker));
            continue;
        }
        const qsizetype length = TextSupport::graphemeCount(text);
        if (length >= 2
            && isQuotePair(
                TextSupport::prefixGraphemes(text, 1), TextSupport::suffixGraphemes(text, 1))) {
            text = TextSupport::trimmed(TextSupport::droppingLastGraphemes(
                TextSupport::suffixGraphemes(text, length - 1), 1));
            continue;
        }
        break;
    }
    return text;
}

} // namespace

std::optional<Result> parse(const QString& reply, const QString& reading)
{
    QString text = cleanLine(firstLine(TextSupport::trimmed(reply)));
    bool extended = false;
    if (text.startsWith(u'+') || text.startsWith(u'＋')) {
        text = TextSupport::trimmed(QStringView(text).sliced(1));
        extended = true;
    }
    if (text.isEmpty()
        || TextSupport::graphemeCount(text) > maxExpansion * TextSupport::graphemeCount(reading))
        return std::nullopt;
    return Result{text, extended};
}

} // namespace vocapel::ConvertResponseParser
