#pragma once

#include "State/Published.h"

#include <QObject>

namespace vocapel {

// The screenshot tool: whether a screenshot is being taken, and its start from the
// screenshot key and the status menu. Main thread only.
class Screenshot final : public QObject {
    Q_OBJECT

public:
    explicit Screenshot(QObject* parent = nullptr);

    // Starts a screenshot. The tool is not built yet: the presses arrive here without effect.
    void startScreenshot();

    VOCAPEL_PUBLISHED(bool, screenshotInProgress, setScreenshotInProgress){false};
};

} // namespace vocapel
