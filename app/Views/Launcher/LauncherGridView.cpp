#include "Views/Launcher/LauncherGridView.h"

#include "Shell/Launcher/Launcher.h"
#include "Shell/Launcher/LauncherGeometry.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Launcher/LauncherCardView.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace vocapel {

namespace {

// The panel's body where no blur lies behind it: the floating bar's colour, nearly opaque
// so that the labels stay legible over any background.
QColor panelFill()
{
    QColor fill = FloatingBarPalette::background.cgColor();
    fill.setAlphaF(0.94f);
    return fill;
}

} // namespace

LauncherGridView::LauncherGridView(Launcher& launcher, QWidget* parent)
    : QWidget(parent)
    , m_launcher(&launcher)
{
    setObjectName(QStringLiteral("launcherGrid"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_presentation.setDuration(presentationMs);
    m_presentation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_presentation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setPresentationScale(value.toDouble()); });

    connect(&launcher, &Launcher::launcherLayoutChanged, this, &LauncherGridView::rebuild);
    connect(
        &launcher, &Launcher::launcherSelectedIndexChanged, this, &LauncherGridView::refreshMarks);
    connect(&launcher, &Launcher::launcherCompletedCardIDChanged, this,
        &LauncherGridView::refreshMarks);
    connect(&launcher, &Launcher::launcherPresentationVisibleChanged, this, [this] {
        m_presentation.stop();
        if (!m_launcher || !m_launcher->launcherPresentationVisible()) {
            setPresentationScale(hiddenScale);
            return;
        }
        m_presentation.setStartValue(m_scale);
        m_presentation.setEndValue(1.0);
        m_presentation.start();
    });
    m_scale = launcher.launcherPresentationVisible() ? 1.0 : hiddenScale;
    rebuild();
}

QList<LauncherCardView*> LauncherGridView::cardViews() const
{
    QList<LauncherCardView*> views;
    for (const QPointer<LauncherCardView>& card : m_cards)
        views.append(card.data());
    return views;
}

QRectF LauncherGridView::cellRect(int index) const
{
    if (!m_launcher)
        return {};
    const LauncherLayout& layout = m_launcher->launcherLayout();
    const double side = LauncherCardView::side;
    const double gridWidth = layout.columns * side + (layout.columns - 1) * cardSpacing;
    const double gridHeight = layout.rows * side + (layout.rows - 1) * cardSpacing;
    const double left = (width() - gridWidth) / 2;
    const double top = (height() - gridHeight) / 2;
    const int column = index % int(layout.columns);
    const int row = index / int(layout.columns);
    return {left + column * (side + cardSpacing), top + row * (side + cardSpacing), side, side};
}

void LauncherGridView::rebuild()
{
    // Later: the old cards may be inside their own click handler.
    for (const QPointer<LauncherCardView>& card : m_cards) {
        if (card) {
            card->hide();
            card->deleteLater();
        }
    }
    m_cards.clear();
    if (!m_launcher)
        return;
    const LauncherLayout& layout = m_launcher->launcherLayout();
    setFixedSize(LauncherGeometry::size(layout.columns, layout.rows).toSize());
    const int cells = int(layout.columns * layout.rows);
    for (int index = 0; index < cells; ++index) {
        const std::optional<LauncherCard> card = m_launcher->launcherCard(index);
        if (!card) {
            m_cards.append(nullptr);
            continue;
        }
        auto* view
            = new LauncherCardView(*card, LauncherGeometry::key(index).value_or(QString()), this);
        const QString id = card->id;
        connect(view, &LauncherCardView::triggered, this, [this, id] {
            if (!m_launcher)
                return;
            // The card as the layout holds it now.
            for (const LauncherCard& current : m_launcher->launcherLayout().cards) {
                if (current.id == id) {
                    m_launcher->runLauncherCard(current);
                    return;
                }
            }
        });
        view->show();
        m_cards.append(view);
    }
    placeCards();
    refreshMarks();
    update();
}

void LauncherGridView::refreshMarks()
{
    if (!m_launcher)
        return;
    const std::optional<int> selected = m_launcher->launcherSelectedIndex();
    const std::optional<QString> completed = m_launcher->launcherCompletedCardID();
    for (int index = 0; index < m_cards.size(); ++index) {
        LauncherCardView* view = m_cards[index];
        if (!view)
            continue;
        view->setSelected(selected && *selected == index);
        view->setCompleted(completed && *completed == view->card().id);
    }
}

QPointF LauncherGridView::scaled(const QPointF& point) const
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    return centre + (point - centre) * m_scale;
}

void LauncherGridView::placeCards()
{
    for (int index = 0; index < m_cards.size(); ++index) {
        LauncherCardView* view = m_cards[index];
        if (!view)
            continue;
        const QPointF centre = scaled(cellRect(index).center());
        view->move(int(std::lround(centre.x() - view->width() / 2.0)),
            int(std::lround(centre.y() - view->height() / 2.0)));
        view->setOuterScale(m_scale);
    }
}

void LauncherGridView::setPresentationScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    placeCards();
    update();
}

void LauncherGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);

    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panelFill());
    painter.drawRoundedRect(body, cornerRadius, cornerRadius);

    painter.setBrush(LauncherPalette::emptyCell());
    for (int index = 0; index < m_cards.size(); ++index) {
        if (!m_cards[index])
            painter.drawRoundedRect(cellRect(index), 12, 12);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(LauncherPalette::panelBorder(), 1));
    painter.drawRoundedRect(body, cornerRadius, cornerRadius);
}

void LauncherGridView::mousePressEvent(QMouseEvent* event)
{
    // The background (empty cells included) moves the window; it never runs anything.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

} // namespace vocapel
