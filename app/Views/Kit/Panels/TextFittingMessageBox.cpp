#include "Views/Kit/Panels/TextFittingMessageBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

// The width a label's text takes with no line broken but at its own line breaks.
int naturalWidth(const QLabel& label)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    QTextOption unwrapped = document.defaultTextOption();
    unwrapped.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(unwrapped);
    const bool rich = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich)
        document.setHtml(label.text());
    else
        document.setPlainText(label.text());
    const QMargins margins = label.contentsMargins();
    // One pixel over the rounded-up advance, so the last character never goes to a line of
    // its own.
    return int(std::ceil(document.idealWidth())) + margins.left() + margins.right()
        + 2 * label.margin() + std::max(0, label.indent()) + 1;
}

} // namespace

void TextFittingMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (event->spontaneous() || !widenToTexts())
        return;
    // Centred again at its new width, unless the code that opened it placed it.
    if (!testAttribute(Qt::WA_Moved)) {
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);
    }
}

bool TextFittingMessageBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // The toolkit's box sizes itself again on every layout request.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        widenToTexts();
    return handled;
}

bool TextFittingMessageBox::widenToTexts()
{
    if (!layout())
        return false;
    layout()->activate();
    int missing = 0;
    for (const QLabel* label : findChildren<QLabel*>()) {
        const QString shown = label->text();
        if (!label->isVisible() || shown.isEmpty()
            || (shown != text() && shown != informativeText()))
            continue;
        missing = std::max(missing, naturalWidth(*label) - label->width());
    }
    if (missing <= 0)
        return false;
    int fitted = width() + missing;
    if (const QScreen* shownOn = screen())
        fitted = std::min(fitted, shownOn->availableGeometry().width() - 2 * screenMargin);
    if (fitted <= width())
        return false;
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(fitted)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(fitted, height);
    // The new size asks for a layout again, which would size the box the toolkit's way.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    return true;
}

} // namespace vocapel
