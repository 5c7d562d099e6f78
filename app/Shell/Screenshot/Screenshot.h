#pragma once

#include "State/Published.h"

#include <QObject>
#include <memory>

namespace vocapel {

class ScreenshotServicing;

// The screenshot tool: whether a screenshot is being taken, and its start from the
// screenshot key and the status menu. Main thread only.
class Screenshot final : public QObject {
    Q_OBJECT

public:
    explicit Screenshot(
        std::shared_ptr<ScreenshotServicing> service = nullptr, QObject* parent = nullptr);

    // What takes the pictures.
    ScreenshotServicing* service() const { return m_service.get(); }

    // Starts a screenshot. The tool is not built yet: the presses arrive here without effect.
    void startScreenshot();

    VOCAPEL_PUBLISHED(bool, screenshotInProgress, setScreenshotInProgress){false};

private:
    std::shared_ptr<ScreenshotServicing> m_service;
};

} // namespace vocapel
