#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vocapel {

// A card: 14 points of padding around its content on the themed surface, an 8-point
// rounded outline with the 1-point border, of which only the inner half shows.
class MumoCard : public QWidget {
    Q_OBJECT

public:
    explicit MumoCard(QWidget* parent = nullptr);

    // Where the content goes; no spacing of its own.
    QVBoxLayout* contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
};

// A card titled `title` (18 points times the zoom, bold, 12 points above `content`),
// leading-aligned and as wide as it is offered. The card takes `content`.
MumoCard* mumoSection(const QString& title, QWidget* content, QWidget* parent = nullptr);

} // namespace vocapel
