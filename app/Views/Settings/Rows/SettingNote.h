#pragma once

#include <QString>

class QWidget;

namespace vocapel {

class MumoText;

// The small grey explanation under a settings row; it wraps to the row's width. `name`,
// when given, lets tests find it.
MumoText* settingNote(const QString& text, QWidget* parent, const QString& name = QString());

} // namespace vocapel
