#include "QtPrinters.h"

#include <QJsonDocument>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "QByteArray(\"" << bytes.toStdString() << "\")";
}

void PrintTo(const QJsonValue& value, std::ostream* os)
{
    switch (value.type()) {
    case QJsonValue::Object:
        PrintTo(value.toObject(), os);
        return;
    case QJsonValue::Array:
        PrintTo(value.toArray(), os);
        return;
    case QJsonValue::Undefined:
        *os << "undefined";
        return;
    default:
        // Wrap in an array to reuse the writer's number and string forms.
        const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        *os << text.mid(1, text.size() - 2).toStdString();
    }
}

void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QJsonArray& array, std::ostream* os)
{
    *os << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QPointF& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const QSizeF& size, std::ostream* os)
{
    *os << size.width() << "x" << size.height();
}

void PrintTo(const QRectF& rect, std::ostream* os)
{
    *os << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height()
        << ")";
}

void PrintTo(const QRect& rect, std::ostream* os)
{
    PrintTo(QRectF(rect), os);
}

void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgba(" << color.red() << ", " << color.green() << ", " << color.blue() << ", "
        << color.alpha() << ")";
}
