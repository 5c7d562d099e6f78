#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vocapel {

// The frame of the home page's warning cards: the themed surface with a 4-point warning
// stripe along the leading edge, 8-point rounded corners and the 1-point border; 14 points
// of padding, 4 more on the leading side.
class WarningStripeCard : public QWidget {
    Q_OBJECT

public:
    explicit WarningStripeCard(QWidget* parent = nullptr);

    static constexpr int stripeWidth = 4;

    // Where the content goes, 8 points apart.
    QVBoxLayout* contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
};

} // namespace vocapel
