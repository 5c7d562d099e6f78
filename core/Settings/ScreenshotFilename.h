#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace vocapel::ScreenshotFilename {

// "ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}"
QString defaultTemplate();

// The template unchanged (not trimmed) when it holds anything besides white space and
// line breaks; otherwise the default template.
QString normalizedTemplate(const QString& fileTemplate);

// The file name, without extension, that the (normalised) template gives for `date`: each
// "{pattern}" group is the date in that ICU pattern, en_US_POSIX and the system's zone; an
// unclosed "{" stays as written; every "/" and ":" becomes "-", so the name never reaches
// into a folder.
QString render(const QString& fileTemplate, const QDateTime& date);
// The same in `zone`.
QString render(const QString& fileTemplate, const QDateTime& date, const QTimeZone& zone);

} // namespace vocapel::ScreenshotFilename
