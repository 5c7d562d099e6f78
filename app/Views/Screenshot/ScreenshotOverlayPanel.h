#pragma once

#include <QWidget>

class QScreen;

namespace vocapel {

class ScreenshotOverlayView;

// The window of one screen's overlay: frameless, above every other window, outside the
// window manager's placement (so it may cover panels and docks), shown without taking the
// focus. Its view fills it.
class ScreenshotOverlayPanel final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotOverlayPanel(QScreen& screen);

    ScreenshotOverlayView& view() const { return *m_view; }

private:
    ScreenshotOverlayView* m_view;
};

} // namespace vocapel
