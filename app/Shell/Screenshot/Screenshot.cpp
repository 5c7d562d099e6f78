#include "Screenshot.h"

#include "Shell/Screenshot/ScreenshotServicing.h"

namespace vocapel {

Screenshot::Screenshot(std::shared_ptr<ScreenshotServicing> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
{
}

void Screenshot::startScreenshot()
{
}

} // namespace vocapel
