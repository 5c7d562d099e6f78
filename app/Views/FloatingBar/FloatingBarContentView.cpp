#include "Views/FloatingBar/FloatingBarContentView.h"

#include "Dictation/DictationSession.h"

#include "State/AppState.h"
#include "Views/Kit/Panels/ZoomRoot.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace vocapel {

// Lies over the bar left of its buttons while link mode is on and takes every click there.
class FloatingBarContentView::LinkArea : public QWidget {
public:
    explicit LinkArea(FloatingBarContentView& view)
        : QWidget(&view)
        , m_view(view)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        m_view.openFailedRecord();
    }

    // The bar under this area holds the whole texts of a cut line.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const FloatingBar* bar = m_view.bar();
        const QString tip = bar ? bar->toolTip() : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }

private:
    FloatingBarContentView& m_view;
};

FloatingBarContentView::FloatingBarContentView(
    AppState& state, FloatingBar::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new ZoomRoot(
        state,
        [this, &state, clock](QWidget* parent) {
            auto* bar = new FloatingBar(state, clock, parent);
            connect(bar, &FloatingBar::wantedHeightChanged, this,
                &FloatingBarContentView::wantedHeightChanged);
            // A bar built for a new zoom may need another height than the one before.
            QMetaObject::invokeMethod(
                this, &FloatingBarContentView::wantedHeightChanged, Qt::QueuedConnection);
            return bar;
        },
        this);
    layout->addWidget(m_root);
    m_linkArea = new LinkArea(*this);

    connect(&state.dictation(), &DictationSession::floatingBarRetryRecordIDChanged, this,
        &FloatingBarContentView::linkChanged);
    // A state that goes away takes its link with it.
    connect(&state, &QObject::destroyed, this, &FloatingBarContentView::linkChanged);
    linkChanged();
}

FloatingBar* FloatingBarContentView::bar() const
{
    return qobject_cast<FloatingBar*>(m_root->content());
}

int FloatingBarContentView::wantedHeight() const
{
    const FloatingBar* shown = bar();
    return shown ? shown->wantedHeight() : FloatingBar::barHeight;
}

void FloatingBarContentView::linkChanged()
{
    const bool link = m_state && m_state->dictation().floatingBarRetryRecordID().has_value();
    m_isHistoryLink = link;
    m_linkArea->setVisible(link);
    if (link) {
        m_linkArea->raise();
        m_dragStartPointer.reset();
        setCursor(Qt::PointingHandCursor);
    } else {
        // The arrow comes back at once, also under a resting mouse.
        unsetCursor();
    }
}

void FloatingBarContentView::openFailedRecord()
{
    if (m_state)
        m_state->dictation().openFailedRecord();
}

void FloatingBarContentView::placeLinkArea()
{
    m_linkArea->setGeometry(0, 0, std::max(0, width() - buttonStripWidth), height());
}

void FloatingBarContentView::resizeEvent(QResizeEvent*)
{
    placeLinkArea();
}

// Presses that no control of the bar took arrive here: they drag the panel.
void FloatingBarContentView::mousePressEvent(QMouseEvent* event)
{
    if (m_isHistoryLink || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragStartPointer = event->globalPosition();
    m_dragStartWindow = window()->pos();
    event->accept();
}

void FloatingBarContentView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragStartPointer || m_isHistoryLink)
        return;
    const QPointF moved = event->globalPosition() - *m_dragStartPointer;
    window()->move(m_dragStartWindow + moved.toPoint());
}

void FloatingBarContentView::mouseReleaseEvent(QMouseEvent*)
{
    m_dragStartPointer.reset();
}

} // namespace vocapel
