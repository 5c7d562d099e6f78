#include "Views/Kit/Panels/BlockingQuestion.h"

#include "platform/WindowCloseRequests.h"
#include "platform/WindowFocusBackend.h"

#include <QApplication>
#include <QWidget>
#include <functional>

namespace vocapel::BlockingQuestion {

namespace {

// The window that `window` was opened over (a dialog's parent), null for a free one.
const QWidget* ownerOf(const QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    return parent ? parent->window() : nullptr;
}

bool belongsTo(const QWidget& window, const QWidget& owner)
{
    for (const QWidget* above = ownerOf(window); above; above = ownerOf(*above)) {
        if (above == &owner)
            return true;
    }
    return false;
}

// As the toolkit blocks input: a modal window blocks every window but itself and those
// opened over it; one modal to a window only that window and the windows it belongs to.
bool blocks(const QWidget& modal, const QWidget& window)
{
    if (&modal == &window || !modal.isVisible() || belongsTo(window, modal))
        return false;
    switch (modal.windowModality()) {
    case Qt::ApplicationModal:
        return true;
    case Qt::WindowModal:
        return belongsTo(modal, window);
    case Qt::NonModal:
        break;
    }
    return false;
}

QList<QWidget*> shownModals()
{
    QList<QWidget*> modals;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowModality() != Qt::NonModal)
            modals.append(widget);
    }
    return modals;
}

// The toolkit's newest modal window, which no other one blocks.
QWidget* newestModal()
{
    QWidget* newest = QApplication::activeModalWidget();
    return newest && newest->isVisible() ? newest : nullptr;
}

// `found`, or the newest modal window when that blocks `found` in turn (a question asked
// over the question, say): the one that takes the keys.
QWidget* innermost(QWidget* found)
{
    QWidget* newest = newestModal();
    return found && newest && blocks(*newest, *found) ? newest : found;
}

// The shown modal window that `wanted` picks: the newest when it does, else the first one
// listed, or the question that blocks that one in turn.
QWidget* first(const std::function<bool(const QWidget&)>& wanted)
{
    if (QWidget* newest = newestModal(); newest && wanted(*newest))
        return newest;
    for (QWidget* modal : shownModals()) {
        if (wanted(*modal))
            return innermost(modal);
    }
    return nullptr;
}

} // namespace

QWidget* over(const QWidget& window)
{
    const QWidget* target = window.window();
    return first([target](const QWidget& modal) { return blocks(modal, *target); });
}

QWidget* overProgram()
{
    return first(
        [](const QWidget& modal) { return modal.windowModality() == Qt::ApplicationModal; });
}

void bringForward(QWidget& question, WindowFocusBackend* focus)
{
    question.raise();
    if (!focus || !focus->activate(question.winId()))
        question.activateWindow();
}

void followCloseRequests(WindowCloseRequests& requests, WindowFocusBackend* focus)
{
    requests.setHandler([focus](WindowCloseRequests::WindowId id) {
        QWidget* window = QWidget::find(WId(id));
        if (!window)
            return;
        if (QWidget* question = over(*window->window()))
            bringForward(*question, focus);
    });
}

} // namespace vocapel::BlockingQuestion
