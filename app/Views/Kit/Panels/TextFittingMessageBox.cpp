#include "Views/Kit/Panels/TextFittingMessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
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

void TextFittingMessageBox::setField(QWidget* field)
{
    field->setParent(this);
    m_field = field;
    placeField();
}

void TextFittingMessageBox::placeField()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!m_field || !grid || grid->indexOf(m_field) >= 0)
        return;
    auto* buttonBox = findChild<QDialogButtonBox*>();
    const int index = buttonBox ? grid->indexOf(buttonBox) : -1;
    if (index < 0)
        return;
    // In the buttons' row, which moves one row down.
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttonBox);
    grid->addWidget(m_field, row, 1, 1, std::max(1, grid->columnCount() - 1), Qt::AlignLeft);
    grid->addWidget(buttonBox, row + 1, column, rowSpan, columnSpan);
    m_field->show();
}

void TextFittingMessageBox::showEvent(QShowEvent* event)
{
    placeField();
    QMessageBox::showEvent(event);
    if (event->spontaneous())
        return;
    const bool widened = widenToTexts();
    if (!widenToLayout() && !widened)
        return;
    // Centred again at its new width, unless the code that opened it placed it.
    if (!testAttribute(Qt::WA_Moved)) {
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);
    }
}

bool TextFittingMessageBox::event(QEvent* event)
{
    // Before the toolkit sizes the box from its layout, so the field counts.
    if (event->type() == QEvent::LayoutRequest)
        placeField();
    const bool handled = QMessageBox::event(event);
    // The toolkit's box sizes itself again on every layout request.
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        widenToTexts();
        widenToLayout();
    }
    return handled;
}

void TextFittingMessageBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        // The toolkit has sized the box already, without the field where it rebuilt its
        // layout, and dropped the layout request that would size it again: the request puts
        // the field back and sizes the box with it.
        if (m_field && isVisible()) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &request);
        }
        break;
    default:
        break;
    }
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
    return widenTo(fitted);
}

// The toolkit's box keeps within a share of the screen's width and within the width of its
// texts and title; a field of fixed width would stick out of it.
bool TextFittingMessageBox::widenToLayout()
{
    if (!layout() || !m_field)
        return false;
    layout()->activate();
    return widenTo(layout()->totalMinimumSize().width());
}

bool TextFittingMessageBox::widenTo(int fitted)
{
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
