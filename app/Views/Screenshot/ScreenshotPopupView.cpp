#include "Views/Screenshot/ScreenshotPopupView.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vocapel {

namespace {

constexpr double circleSide = 30;
constexpr double symbolPoints = 15;

// A round button with a drawn symbol: the pencil on a filled coral disc, the cross in a
// gray ring.
class SymbolButton final : public QAbstractButton {
public:
    SymbolButton(ScreenshotPopupView::Symbol symbol, double symbolSide, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(symbol)
        , m_symbolSide(symbolSide)
    {
        setFixedSize(int(circleSide), int(circleSide));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(symbol == ScreenshotPopupView::Symbol::pencil ? QStringLiteral("編集")
                                                                        : QStringLiteral("閉じる"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(0.75, 0.75, circleSide - 1.5, circleSide - 1.5);
        const bool pencil = m_symbol == ScreenshotPopupView::Symbol::pencil;
        const QColor ink
            = pencil ? FloatingBarPalette::white.cgColor() : FloatingBarPalette::gray.cgColor();
        if (pencil) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FloatingBarPalette::coral.cgColor());
            painter.drawEllipse(circle);
        } else {
            painter.setPen(QPen(FloatingBarPalette::gray.cgColor(), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle);
        }
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 50));
            painter.drawEllipse(circle);
        }

        // The symbol in a square of its point size, centred; a semibold stroke.
        const double side = m_symbolSide;
        const QRectF box((circleSide - side) / 2, (circleSide - side) / 2, side, side);
        const double stroke = std::max(1.5, side * 0.14);
        painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (pencil) {
            // A slanted pencil: the body from top right to bottom left, its point and the
            // end of the eraser.
            const double s = side;
            const QPointF tip = box.topLeft() + QPointF(0.1 * s, 0.9 * s);
            const QPointF end = box.topLeft() + QPointF(0.85 * s, 0.15 * s);
            const QPointF across(0.13 * s, 0.13 * s);
            QPainterPath body;
            body.moveTo(tip);
            body.lineTo(tip + QPointF(0.2 * s, -0.05 * s) + QPointF(0, 0));
            body.lineTo(end + across);
            body.lineTo(end - across);
            body.lineTo(tip + QPointF(0.05 * s, -0.2 * s));
            body.closeSubpath();
            painter.drawPath(body);
            painter.drawLine(end - across + QPointF(-0.12 * s, 0.12 * s),
                end + across + QPointF(-0.12 * s, 0.12 * s));
        } else {
            const QRectF inner = box.adjusted(side * 0.18, side * 0.18, -side * 0.18, -side * 0.18);
            painter.drawLine(inner.topLeft(), inner.bottomRight());
            painter.drawLine(inner.topRight(), inner.bottomLeft());
        }
    }

private:
    ScreenshotPopupView::Symbol m_symbol;
    double m_symbolSide;
};

} // namespace

ScreenshotPopupView::ScreenshotPopupView(
    std::function<void()> onEdit, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(size);
    // The zoom is read from the parent (the zoom root) while the view is built.
    const double symbolSide = symbolPoints * (parent ? MumoEnvironment::fontScale(*parent) : 1.0);
    m_edit = new SymbolButton(Symbol::pencil, symbolSide, this);
    m_close = new SymbolButton(Symbol::xmark, symbolSide, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(m_edit);
    row->addWidget(m_close);
    row->addStretch();
    connect(m_edit, &QAbstractButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit)
            onEdit();
    });
    connect(m_close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
}

void ScreenshotPopupView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(body, FloatingBarPalette::background.cgColor());
}

} // namespace vocapel
