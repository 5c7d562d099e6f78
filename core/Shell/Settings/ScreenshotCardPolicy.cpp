#include "Shell/Settings/ScreenshotCardPolicy.h"

#include "Settings/ScreenshotFilename.h"
#include "Settings/ScreenshotFormat.h"

namespace vocapel::ScreenshotCardPolicy {

void setTarget(SettingsDraft& draft, ScreenshotTarget target, bool on)
{
    if (on) {
        (target == ScreenshotTarget::clipboard ? draft.screenshotToClipboard
                                               : draft.screenshotToDesktop)
            = true;
        return;
    }
    const ScreenshotTargets::Flags flags = ScreenshotTargets::toggled(
        draft.screenshotToClipboard, draft.screenshotToDesktop, target);
    draft.screenshotToClipboard = flags.clipboard;
    draft.screenshotToDesktop = flags.desktop;
}

QString filenamePreview(const QString& fileTemplate, const QString& format, const QDateTime& date,
    const QTimeZone& zone)
{
    const ScreenshotFormat shown
        = fromString<ScreenshotFormat>(format).value_or(ScreenshotFormat::png);
    return QStringLiteral("例: ") + ScreenshotFilename::render(fileTemplate, date, zone)
        + QLatin1Char('.') + fileExtension(shown);
}

} // namespace vocapel::ScreenshotCardPolicy
