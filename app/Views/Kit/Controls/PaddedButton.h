#pragma once

#include "Views/Kit/Controls/FocusRing.h"

#include <QAbstractButton>
#include <QMarginsF>

namespace vocapel {

// The frame shared by the kit's buttons: a text label inside fixed padding, a hover flag
// set while the pointer is over the button, and a dimmed look while disabled. A wrapping
// label keeps its whole height and takes as many lines as the offered width needs. Keyboard
// focus shows as a ring over whatever the button draws.
class PaddedButton : public QAbstractButton {
    Q_OBJECT

public:
    PaddedButton(const QString& text, double horizontalPadding, double verticalPadding, bool wraps,
        QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // Where the label sits inside the padding (centred unless set).
    void setLabelAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    // Starts a painter on the button; dims it while disabled.
    void beginPaint(QPainter& painter) const;
    void drawLabel(QPainter& painter, const QColor& color, QPointF offset = {}) const;
    // The bordered surface of the kit's lighter buttons: soft accent while hovered.
    void drawHoverSurface(QPainter& painter) const;
    // The colour of the focus ring: the accent, unless the button is filled with it.
    virtual QColor focusRingColor() const;

    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textFlags() const;
    QSizeF textSize() const;

    QMarginsF m_padding;
    bool m_wraps;
    bool m_hovered = false;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    FocusRing m_focusRing;
};

} // namespace vocapel
