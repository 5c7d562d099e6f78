#pragma once

#include <QString>

namespace vocapel {
class ScreenshotFileManaging;
}

namespace vocapel::DesktopFileNames {

// The first free name in `directory`: "<stem>.<extension>", else "<stem> (2).<extension>",
// "(3)" and so on without limit.
QString firstFree(ScreenshotFileManaging& files, const QString& directory, const QString& stem,
    const QString& extension);

} // namespace vocapel::DesktopFileNames
