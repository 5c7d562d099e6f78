#pragma once

#include "Settings/Launcher/LauncherCardColor.h"

#include <QAbstractButton>

namespace vocapel {

// A 24-point circle of a launcher colour; the card's own colour carries a white ring.
class LauncherColorChip : public QAbstractButton {
    Q_OBJECT

public:
    explicit LauncherColorChip(LauncherCardColor color, QWidget* parent = nullptr);

    LauncherCardColor color() const { return m_color; }
    bool isRinged() const { return m_ringed; }
    void setRinged(bool ringed);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LauncherCardColor m_color;
    bool m_ringed = false;
};

} // namespace vocapel
