#pragma once

#include "Shell/ThemeAssets.h"

#include <QPointer>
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<AppState> m_state;
    Side m_side;
};

} // namespace vocapel
