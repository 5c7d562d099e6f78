#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vocapel {

struct TemplateExpansion {
    QString text;
    // Characters after the first {cursor} of `text`: insert the text, then move the caret
    // back by this many. Absent when there was no {cursor}.
    std::optional<qint64> cursorBack;

    bool operator==(const TemplateExpansion&) const = default;
};

// The tokens a phrase may hold: {date}, {date:PATTERN}, {time}, {time:PATTERN},
// {weekday}, {weekday:short} and {cursor}. Patterns are ICU date patterns. Any other
// brace group is plain text.
namespace TemplateExpander {

TemplateExpansion expand(
    const QString& text, const QDateTime& now, const QLocale& locale, const QTimeZone& timeZone);
bool containsToken(const QString& text);
// The text with each token replaced by its short name ({cursor} by nothing), for key faces.
QString keyLabel(const QString& text);

} // namespace TemplateExpander

} // namespace vocapel
