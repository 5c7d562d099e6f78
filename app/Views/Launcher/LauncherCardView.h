#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Launcher/LauncherCardFace.h"

#include <QVariantAnimation>
#include <QWidget>

namespace vocapel {

// One card of the launcher grid: its icon in a tinted circle, its label (wrapped, scrolled
// by the wheel when taller than the room left), its cell key in a chip at the top right, a
// white frame while the keyboard selection is on it and a check mark once its action is
// done. It grows a little under the pointer and shrinks while pressed; a click triggers it.
// The widget leaves room around the 120-point card for the growth.
class LauncherCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr double side = 120;
    // Room around the card for its growth under the pointer.
    static constexpr double margin = 2;
    // The height the label may take before it scrolls: the card less its padding, the icon
    // and the gap below it.
    static constexpr double labelRoom = side - 2 * 8 - 40 - 8;

    LauncherCardView(const LauncherCard& card, const QString& keyText, QWidget* parent = nullptr);

    const LauncherCard& card() const { return m_card; }
    QString keyText() const { return m_keyText; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isCompleted() const { return m_completed; }
    void setCompleted(bool completed);
    bool isHovered() const { return m_hovered; }
    // The scale the whole grid is drawn at (its presentation), about the card's own centre;
    // the grid moves the card towards its centre to match.
    void setOuterScale(double scale);
    // How far the label is scrolled, and how far it can be.
    double labelScroll() const { return m_scroll; }
    double labelOverflow() const;
    // The label as drawn: its size and its lines.
    LauncherLabelFit labelDrawn() const;

signals:
    void triggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setHovered(bool hovered);
    LauncherCardFace face() const;
    double labelTextHeight() const;

    LauncherCard m_card;
    QString m_keyText;
    bool m_selected = false;
    bool m_completed = false;
    bool m_hovered = false;
    bool m_pressed = false;
    double m_outerScale = 1;
    double m_hoverScale = 1;
    double m_scroll = 0;
    QVariantAnimation m_hoverAnimation;
};

} // namespace vocapel
