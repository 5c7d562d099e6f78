#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace vocapel::test {

// The shown message box whose message or informative text is `text` (any shown one for an
// empty text), or null.
inline QMessageBox* shownMessageBox(const QString& text = {})
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()
            && (text.isEmpty() || box->text() == text || box->informativeText() == text))
            return box;
    }
    return nullptr;
}

} // namespace vocapel::test
