#include "support/WheelTurn.h"

#include <QApplication>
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

} // namespace vocapel::test
