#include "support/WheelTurn.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace vocapel::test {

bool turnWheel(QWidget& widget, int notches)
{
    const QPointF at = QRectF(widget.rect()).center();
    QWheelEvent turn(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only a turn from the window system is handed up to the parents; sendEvent() would make
    // it one the program sent itself.
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(&widget, &turn);
    return turn.isAccepted();
}

QString shownValue(const QWidget& control)
{
    if (auto* menu = qobject_cast<const QComboBox*>(&control))
        return menu->currentText();
    if (auto* box = qobject_cast<const QAbstractSpinBox*>(&control))
        return box->text();
    if (auto* slider = qobject_cast<const QAbstractSlider*>(&control))
        return QString::number(slider->value());
    return {};
}

} // namespace vocapel::test
