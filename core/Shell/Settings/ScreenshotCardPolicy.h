#pragma once

#include "Shell/Screenshot/ScreenshotTargets.h"
#include "Shell/Settings/SettingsDraft.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace vocapel::ScreenshotCardPolicy {

// Checks or unchecks a destination in the draft. Unchecking takes effect only while the
// other destination is on, so one always stays on.
void setTarget(SettingsDraft& draft, ScreenshotTarget target, bool on);

// "例: " and the file name the draft's template gives for `date` in `zone`, with "jpg" for a
// format of exactly "jpeg" and "png" for any other text.
QString filenamePreview(const QString& fileTemplate, const QString& format, const QDateTime& date,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace vocapel::ScreenshotCardPolicy
