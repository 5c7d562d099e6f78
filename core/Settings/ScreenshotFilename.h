#pragma once

#include <QString>

namespace vocapel::ScreenshotFilename {

// "ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}"
QString defaultTemplate();

// The template unchanged (not trimmed) when it holds anything besides white space and
// line breaks; otherwise the default template.
QString normalizedTemplate(const QString& fileTemplate);

} // namespace vocapel::ScreenshotFilename
