#include "LauncherCard.h"

#include "Foundation/JsonObjectReader.h"
#include "Foundation/TextSupport.h"
#include "Settings/Launcher/LauncherSymbols.h"

namespace vocapel {
namespace {

constexpr qsizetype shownLabelCharacters = 12;

} // namespace

QString LauncherCard::displayLabel() const
{
    const QString text = label.isEmpty() ? kind.defaultLabel() : label;
    if (TextSupport::graphemeCount(text) <= shownLabelCharacters)
        return text;
    return TextSupport::prefixGraphemes(text, shownLabelCharacters) + QChar(0x2026);
}

QString LauncherCard::displaySymbol() const
{
    if (LauncherSymbols::isKnown(symbol))
        return symbol;
    return LauncherSymbols::placeholder();
}

LauncherCard LauncherCard::fromJson(const QJsonObject& object)
{
    const JsonObjectReader reader(object);
    LauncherCard card;
    reader.readText(u"id", card.id);
    reader.readInteger(u"col", card.col);
    reader.readInteger(u"row", card.row);
    const QJsonValue kind = reader.value(u"kind");
    card.kind = kind.isString() ? LauncherCardKind::fromRaw(kind.toString())
                                : LauncherCardKind::unknownKind(QString());
    reader.readText(u"label", card.label);
    reader.readText(u"symbol", card.symbol);
    const QJsonValue color = reader.value(u"color");
    card.color = normalized<LauncherCardColor>(color.isString() ? color.toString() : QString());
    const QJsonValue params = reader.value(u"params");
    if (params.isObject())
        card.params = LauncherCardParams::fromJson(params.toObject());
    return card;
}

QJsonObject LauncherCard::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("col"), col},
        {QStringLiteral("row"), row},
        {QStringLiteral("kind"), kind.rawValue()},
        {QStringLiteral("label"), label},
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("color"), toString(color)},
    };
    if (params)
        object.insert(QStringLiteral("params"), params->toJson());
    return object;
}

} // namespace vocapel
