#pragma once

// Readable GoogleTest failure messages for Qt values: include in a test that compares
// texts or JSON. Printers live in the Qt types' own namespace so lookup finds them.
#include <QByteArray>
#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QJsonValue& value, std::ostream* os);
void PrintTo(const QJsonObject& object, std::ostream* os);
void PrintTo(const QJsonArray& array, std::ostream* os);
void PrintTo(const QPointF& point, std::ostream* os);
void PrintTo(const QSizeF& size, std::ostream* os);
void PrintTo(const QRectF& rect, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QColor& color, std::ostream* os);
