#include "Views/Kit/Panels/ModalAlertPresenter.h"

#include "Views/Kit/Panels/BlockingQuestion.h"
#include "Views/Kit/Panels/TextFittingMessageBox.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace vocapel {

namespace {

// A message box that Esc and the window's close button always end. The toolkit's box ends
// that way only through a button it takes for the cancel one, and finds none among more
// than two buttons: there the box ends without a button, as an alert closed unanswered.
class AlertMessageBox final : public TextFittingMessageBox {
public:
    explicit AlertMessageBox(QWidget* parent = nullptr)
        : TextFittingMessageBox(parent)
    {
    }

    bool closesWithoutAnswer = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (closesWithoutAnswer && event->matches(QKeySequence::Cancel)) {
            done(-1);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!closesWithoutAnswer) {
            QMessageBox::closeEvent(event);
            return;
        }
        event->accept();
        done(-1);
    }
};

// A message box filled in from a request, with what its answer is read from.
struct AlertBox {
    QList<QAbstractButton*> buttons;
    QLineEdit* field = nullptr;

    AlertResponse response(const QMessageBox& box) const
    {
        AlertResponse response;
        response.button = int(buttons.indexOf(box.clickedButton()));
        if (field)
            response.fieldText = field->text();
        if (box.checkBox())
            response.checkBoxChecked = box.checkBox()->isChecked();
        return response;
    }
};

AlertBox fill(AlertMessageBox& box, const AlertRequest& request)
{
    AlertBox filled;
    // In the windows' light or dark appearance, not the toolkit's default palette.
    WindowAppearance::apply(box, WindowAppearance::defaultMode());
    // Named as the main window is; untitled, the window system would show the toolkit's
    // application name.
    box.setWindowTitle(QStringLiteral("ボカペル"));
    box.closesWithoutAnswer = request.buttons.size() > 2;
    box.setIcon(request.style == AlertRequest::Style::critical ? QMessageBox::Critical
            : request.style == AlertRequest::Style::warning    ? QMessageBox::Warning
                                                               : QMessageBox::Information);
    box.setText(request.messageText);
    box.setInformativeText(request.informativeText);
    for (const QString& title : request.buttons) {
        // Roles only order the buttons; the first one added is the default.
        filled.buttons.append(box.addButton(
            title, filled.buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    }
    if (!filled.buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(filled.buttons.first()));
    if (request.secureFieldSize) {
        auto* field = new QLineEdit(&box);
        field->setEchoMode(QLineEdit::Password);
        field->setText(request.initialFieldText);
        // The size asked for, taller where the desktop's text needs more: a fixed height
        // would cut a larger font at the top and bottom.
        const QSize asked = *request.secureFieldSize;
        field->setFixedSize(asked.width(), std::max(asked.height(), field->sizeHint().height()));
        box.setField(field);
        field->setFocus();
        filled.field = field;
    }
    if (request.checkBoxTitle)
        box.setCheckBox(new QCheckBox(*request.checkBoxTitle));
    // An address or a path in an alert can be selected and copied. The texts are plain: one
    // that came from outside (a version or an address from an update feed) never becomes
    // markup, nor a link the box would open.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    }
    return filled;
}

// The active window, or when that is an alert (one whose answer asks this alert, say) the
// window under it. Never an alert: it goes once answered and would take this one with it.
QWidget* activeWorkingWindow()
{
    QWidget* window = QApplication::activeWindow();
    while (window && (qobject_cast<QMessageBox*>(window) || !window->isVisible()))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

} // namespace

ModalAlertPresenter::ModalAlertPresenter(
    std::function<QWidget*()> mainWindow, WindowFocusBackend* focus)
    : m_mainWindow(std::move(mainWindow))
    , m_focus(focus)
{
}

// A window just shown is not active until the window manager has made it so (at launch, say),
// yet the question belongs over it all the same.
QWidget* ModalAlertPresenter::workingWindow() const
{
    if (QWidget* active = activeWorkingWindow())
        return active;
    QWidget* main = m_mainWindow ? m_mainWindow() : nullptr;
    return main && main->isVisible() ? main : nullptr;
}

AlertResponse ModalAlertPresenter::run(const AlertRequest& request)
{
    AlertMessageBox box;
    const AlertBox filled = fill(box, request);
    box.exec();
    return filled.response(box);
}

void ModalAlertPresenter::ask(
    const AlertRequest& request, const QObject* context, Answered answered)
{
    // Over the window the user works in, which takes no input until the answer: the window
    // manager keeps the box above it.
    show(workingWindow(), request, context, std::move(answered));
}

void ModalAlertPresenter::askAbout(
    QWidget* window, const AlertRequest& request, const QObject* context, Answered answered)
{
    // Owned by the window it is about, the box stays above that window alone: owned by the
    // active one, it would raise that over the window in question and hide behind it after
    // a click there.
    QWidget* owner = window && window->isVisible() ? window->window() : workingWindow();
    show(owner, request, context, std::move(answered));
}

bool ModalAlertPresenter::bringBlockingQuestionForward()
{
    QWidget* question = BlockingQuestion::overProgram();
    if (!question)
        return false;
    BlockingQuestion::bringForward(*question, m_focus);
    return true;
}

void ModalAlertPresenter::show(
    QWidget* owner, const AlertRequest& request, const QObject* context, Answered answered)
{
    auto* box = new AlertMessageBox(owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    const AlertBox filled = fill(*box, request);
    const bool needsContext = context != nullptr;
    QObject::connect(box, &QDialog::finished, box,
        [box, filled, guard = QPointer<const QObject>(context), needsContext,
            answered = std::move(answered)] {
            if (answered && (!needsContext || guard))
                answered(filled.response(*box));
        });
    if (owner) {
        box->open();
    } else {
        // Over no window, a box only modal to a window would go behind a window shown or
        // clicked later; one modal to the program stays above every window of it.
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }
}

} // namespace vocapel
