#include "Screenshot.h"

namespace vocapel {

Screenshot::Screenshot(QObject* parent)
    : QObject(parent)
{
}

void Screenshot::startScreenshot()
{
}

} // namespace vocapel
