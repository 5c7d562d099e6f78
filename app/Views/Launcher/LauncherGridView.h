#pragma once

#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace vocapel {

class Launcher;
class LauncherCardView;

// The launcher panel's content: a dark translucent rounded panel holding the grid of cards
// and empty cells, filled row by row (index = row × columns + column). It follows the
// launcher's layout, selection and completed card, and runs a card when it is clicked.
// While the launcher is not yet presented the whole is drawn at 0.96 of its size; once
// it is, it grows to full size over 0.15 s. Dragging the background moves the window.
class LauncherGridView : public QWidget {
    Q_OBJECT

public:
    static constexpr double cardSpacing = 8;
    static constexpr double cornerRadius = 20;
    static constexpr double hiddenScale = 0.96;
    static constexpr int presentationMs = 150;

    explicit LauncherGridView(Launcher& launcher, QWidget* parent = nullptr);

    // The card views by grid index; empty cells have none.
    QList<LauncherCardView*> cardViews() const;
    // The rectangle of cell `index` at full size, in the view's coordinates.
    QRectF cellRect(int index) const;
    double presentationScale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void refreshMarks();
    void setPresentationScale(double scale);
    void placeCards();
    // `point` (at full size) as drawn at the presentation scale about the centre.
    QPointF scaled(const QPointF& point) const;

    QPointer<Launcher> m_launcher;
    QList<QPointer<LauncherCardView>> m_cards;
    double m_scale = hiddenScale;
    QVariantAnimation m_presentation;
};

} // namespace vocapel
