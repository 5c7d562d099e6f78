#pragma once

#include "Shell/ThemeAssets.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace vocapel {

class AppState;

// One of the two theme stickers beside the floating bar: the configured theme's picture
// for its side, fitted into 96 × 96 points and centred; nothing without a picture. It
// never takes the mouse.
class ThemeStickerView : public QWidget {
    Q_OBJECT

public:
    enum class Side { left, right };

    ThemeStickerView(AppState& state, Side side, QWidget* parent = nullptr);

    Side side() const { return m_side; }
    ThemeAssets::Kind kind() const;
    // The pixels the picture covers at least half opaquely, as drawn now; empty without a
    // picture. A window that cannot be translucent is cut to these.
    QRegion opaqueRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPicture(QPainter& painter, const QImage& picture) const;

    QPointer<AppState> m_state;
    Side m_side;
};

} // namespace vocapel
