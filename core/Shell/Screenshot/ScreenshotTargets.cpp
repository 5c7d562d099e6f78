#include "Shell/Screenshot/ScreenshotTargets.h"

namespace vocapel::ScreenshotTargets {

Flags toggled(bool clipboard, bool desktop, ScreenshotTarget turningOff)
{
    if (turningOff == ScreenshotTarget::desktop)
        return {clipboard, !clipboard};
    return {!desktop, desktop};
}

} // namespace vocapel::ScreenshotTargets
