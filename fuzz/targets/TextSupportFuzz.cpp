// The text helpers every reader leans on, against what they promise: cuts fall on
// user-perceived characters, trimming is stable, line splitting keeps every character,
// numbers read and print as the C library does.
#include "Foundation/TextSupport.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vocapel;
using namespace vocapel::fuzz;

namespace {

void checkGraphemes(const QString& text, qsizetype count)
{
    const qsizetype total = TextSupport::graphemeCount(text);
    FUZZ_EXPECT(total <= text.size());
    FUZZ_EXPECT((total == 0) == text.isEmpty());
    const QString prefix = TextSupport::prefixGraphemes(text, count);
    FUZZ_EXPECT(text.startsWith(prefix));
    FUZZ_EXPECT(TextSupport::graphemeCount(prefix) == std::min(count, total));
    const QString suffix = TextSupport::suffixGraphemes(text, count);
    FUZZ_EXPECT(text.endsWith(suffix));
    FUZZ_EXPECT(TextSupport::graphemeCount(suffix) == std::min(count, total));
}

void checkTrimming(const QString& text)
{
    const QString trimmed = TextSupport::trimmed(text);
    FUZZ_EXPECT(TextSupport::trimmed(trimmed) == trimmed);
    FUZZ_EXPECT(TextSupport::trimmedView(text) == trimmed);
    FUZZ_EXPECT(text.contains(trimmed));
    const QString bare = TextSupport::removingWhiteSpace(text);
    FUZZ_EXPECT(TextSupport::removingWhiteSpace(bare) == bare);
}

void checkLines(const QString& text)
{
    static const QRegularExpression lineBreak(
        QStringLiteral("[\\x{0A}\\x{0B}\\x{0C}\\x{0D}\\x{85}\\x{2028}\\x{2029}]"));
    const QStringList lines = TextSupport::splitLines(text);
    qsizetype kept = 0;
    for (const QString& line : lines) {
        FUZZ_EXPECT(!line.contains(lineBreak));
        kept += line.size();
    }
    // Every break ends exactly one piece and is the only thing dropped.
    const qsizetype breaks = text.count(lineBreak);
    FUZZ_EXPECT(lines.size() == breaks + 1);
    FUZZ_EXPECT(kept + breaks == text.size());
}

void checkInteger(const QByteArray& bytes)
{
    const std::optional<qint64> value
        = TextSupport::parseDecimalInteger(QString::fromLatin1(bytes));
    static const QRegularExpression plain(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!plain.match(QString::fromLatin1(bytes)).hasMatch()) {
        FUZZ_EXPECT(!value);
        return;
    }
    errno = 0;
    const long long expected = std::strtoll(bytes.constData(), nullptr, 10);
    FUZZ_EXPECT(errno == ERANGE ? !value : value == expected);
}

void checkFixed(double value, int precision)
{
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.*f", precision, value);
    FUZZ_EXPECT(TextSupport::formatFixed(value, precision) == QLatin1String(expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int count = input.takeByte() % 32;
    const int precision = input.takeByte() % 24;
    double number = 0;
    for (int i = 0; i < 8; ++i)
        reinterpret_cast<uint8_t*>(&number)[i] = input.takeByte();
    const QByteArray rest = input.rest();
    const QString text = QString::fromUtf8(rest);
    withoutExceptions([&] {
        checkGraphemes(text, count);
        checkTrimming(text);
        checkLines(text);
        checkInteger(rest.left(40));
        if (std::isfinite(number) && std::fabs(number) < 1e300)
            checkFixed(number, precision);
    });
    return 0;
}
