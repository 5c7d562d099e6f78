#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vocapel {

// A warning box: its content stacked 7 points apart in white 12-point (times the zoom)
// semibold text, 12 points of padding on the warning red, rounded corners, and 10 points
// of space above the box.
class MumoWarningBanner : public QWidget {
    Q_OBJECT

public:
    explicit MumoWarningBanner(QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    // The box itself, without the space above it.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
};

} // namespace vocapel
