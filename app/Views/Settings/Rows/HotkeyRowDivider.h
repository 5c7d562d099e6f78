#pragma once

#include <QWidget>

namespace vocapel {

// The thin line between hotkey rows: 1 point of mumoBorder across the card, with 10 points
// of space above and below.
class HotkeyRowDivider final : public QWidget {
    Q_OBJECT

public:
    explicit HotkeyRowDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
