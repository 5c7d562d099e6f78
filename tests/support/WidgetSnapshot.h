#pragma once

#include <QString>

class QWidget;

namespace vocapel::test {

// Renders a widget into "<build>/test-snapshots/<name>.png" so a person can look at it
// after the run. Returns the file's path, or an empty text when it could not be written.
QString saveWidgetSnapshot(QWidget& widget, const QString& name);

} // namespace vocapel::test
