#include "ScreenshotFilename.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/TextSupport.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace vocapel::ScreenshotFilename {

namespace {

// The text as whole characters, so a brace carrying a combining mark is no brace.
QStringList graphemes(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.append(text.sliced(start, end - start));
        start = end;
    }
    return result;
}

} // namespace

QString defaultTemplate()
{
    return QStringLiteral("ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}");
}

QString normalizedTemplate(const QString& fileTemplate)
{
    if (TextSupport::trimmed(fileTemplate).isEmpty())
        return defaultTemplate();
    return fileTemplate;
}

QString render(const QString& fileTemplate, const QDateTime& date)
{
    return render(fileTemplate, date, QTimeZone::systemTimeZone());
}

QString render(const QString& fileTemplate, const QDateTime& date, const QTimeZone& zone)
{
    const QStringList characters = graphemes(normalizedTemplate(fileTemplate));
    const auto join = [&](qsizetype from, qsizetype to) {
        QString text;
        for (qsizetype i = from; i < to; ++i)
            text += characters[i];
        return text;
    };
    const qsizetype count = characters.size();
    DateFormatter formatter(DateFormatter::posixLocaleTag(), zone, date);
    QString result;
    qsizetype cursor = 0;
    while (cursor < count) {
        const qsizetype open = characters.indexOf(QStringLiteral("{"), cursor);
        if (open < 0) {
            result += join(cursor, count);
            break;
        }
        result += join(cursor, open);
        const qsizetype close = characters.indexOf(QStringLiteral("}"), open + 1);
        if (close < 0) {
            result += join(open, count);
            break;
        }
        const QString pattern = join(open + 1, close);
        if (!pattern.isEmpty())
            result += formatter.format(pattern, date);
        cursor = close + 1;
    }
    result.replace(u'/', u'-');
    result.replace(u':', u'-');
    return result;
}

} // namespace vocapel::ScreenshotFilename
