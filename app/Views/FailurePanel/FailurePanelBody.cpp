#include "Views/FailurePanel/FailurePanelBody.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// Room for a line or two of text, so a squeezed body still shows that there is more.
constexpr int smallestHeight = 48;

} // namespace

FailurePanelBody::FailurePanelBody(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("failurePanelBody"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The panel's surface shows through.
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(content);
    // Set after: taking a widget turns its background on.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

int FailurePanelBody::heightForWidth(int width) const
{
    // The whole content at the full width: a scroll bar shows only where the panel is cut.
    const int margins = contentsMargins().top() + contentsMargins().bottom();
    return widget()->heightForWidth(width - contentsMargins().left() - contentsMargins().right())
        + margins;
}

bool FailurePanelBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        followContentHeight();
    return QScrollArea::eventFilter(watched, event);
}

void FailurePanelBody::resizeEvent(QResizeEvent* event)
{
    followContentHeight();
    QScrollArea::resizeEvent(event);
}

void FailurePanelBody::followContentHeight()
{
    const bool fits = height() >= heightForWidth(width());
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

QSize FailurePanelBody::sizeHint() const
{
    const int width = widget()->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize FailurePanelBody::minimumSizeHint() const
{
    return {widget()->minimumSizeHint().width(), smallestHeight};
}

} // namespace vocapel
