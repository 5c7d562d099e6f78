#pragma once

#include <QString>

class QImage;

class QWidget;

namespace vocapel::test {

// Renders a widget into "<build>/test-snapshots/<name>.png" so a person can look at it
// after the run. Returns the file's path, or an empty text when it could not be written.
QString saveWidgetSnapshot(QWidget& widget, const QString& name);
// The same for an image a test already rendered (transparent parts stay transparent).
QString saveImageSnapshot(const QImage& image, const QString& name);

} // namespace vocapel::test
