#include "Views/Kit/ModalAlertPresenter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace vocapel {

AlertResponse ModalAlertPresenter::run(const AlertRequest& request)
{
    QMessageBox box;
    box.setIcon(request.style == AlertRequest::Style::critical ? QMessageBox::Critical
            : request.style == AlertRequest::Style::warning    ? QMessageBox::Warning
                                                               : QMessageBox::Information);
    box.setText(request.messageText);
    box.setInformativeText(request.informativeText);
    QList<QAbstractButton*> buttons;
    for (const QString& title : request.buttons) {
        // Roles only order the buttons; the first one added is the default.
        buttons.append(box.addButton(
            title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    }
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    QLineEdit* field = nullptr;
    if (request.secureFieldSize) {
        field = new QLineEdit(&box);
        field->setEchoMode(QLineEdit::Password);
        field->setText(request.initialFieldText);
        field->setFixedSize(*request.secureFieldSize);
        // Between the texts and the buttons: the buttons move down one row.
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        auto* buttonBox = box.findChild<QDialogButtonBox*>();
        const int index = grid && buttonBox ? grid->indexOf(buttonBox) : -1;
        if (index >= 0) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            grid->removeWidget(buttonBox);
            grid->addWidget(field, row, 1, 1, std::max(1, grid->columnCount() - 1), Qt::AlignLeft);
            grid->addWidget(buttonBox, row + 1, column, rowSpan, columnSpan);
        }
        field->setFocus();
    }
    if (request.checkBoxTitle)
        box.setCheckBox(new QCheckBox(*request.checkBoxTitle));
    box.exec();
    AlertResponse response;
    response.button = int(buttons.indexOf(box.clickedButton()));
    if (field)
        response.fieldText = field->text();
    if (box.checkBox())
        response.checkBoxChecked = box.checkBox()->isChecked();
    return response;
}

} // namespace vocapel
