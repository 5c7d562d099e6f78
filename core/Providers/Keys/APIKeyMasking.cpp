#include "APIKeyMasking.h"

#include "Foundation/TextSupport.h"

#include <QRegularExpression>
#include <QUrl>

namespace vocapel::APIKeyMasking {
namespace {

constexpr qsizetype shownCharacters = 4;

// A "key=" item of an address: its value runs to the next delimiter of a query, of
// quoted text or of a JSON escape. "api_key=" and "x-goog-api-key=" match too.
const QRegularExpression& keyItem()
{
    static const QRegularExpression pattern(QStringLiteral(R"re(key=([^&#\s"'<>\\,;)\]}]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString masked(const QString& key)
{
    return TextSupport::prefixGraphemes(key, shownCharacters) + QStringLiteral("••••");
}

QString redacted(const QString& text, const QString& key)
{
    // The key in use first: a "key=" value ends at a blank, which a key may hold.
    QString whole = text;
    if (TextSupport::graphemeCount(key) > shownCharacters) {
        const QString hidden = masked(key);
        whole.replace(key, hidden);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key));
        if (encoded != key)
            whole.replace(encoded, hidden);
    }

    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator items = keyItem().globalMatch(whole);
    while (items.hasNext()) {
        const QRegularExpressionMatch item = items.next();
        result += QStringView(whole).sliced(copied, item.capturedStart(1) - copied);
        result += masked(item.captured(1));
        copied = item.capturedEnd(1);
    }
    result += QStringView(whole).sliced(copied);
    return result;
}

} // namespace vocapel::APIKeyMasking
