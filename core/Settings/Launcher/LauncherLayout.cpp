#include "LauncherLayout.h"

#include "Foundation/JsonObjectReader.h"
#include "Foundation/UuidText.h"

#include <QJsonArray>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <utility>

namespace vocapel {
namespace {

LauncherCard defaultCard(
    int number, qint64 col, LauncherCardKind::Fixed fixed, LauncherCardColor color)
{
    const LauncherCardKind kind(fixed);
    LauncherCard card;
    card.id = QStringLiteral("00000000-0000-4000-8000-00000000000") + QString::number(number);
    card.col = col;
    card.kind = kind;
    card.label = kind.defaultLabel();
    card.symbol = kind.defaultSymbol();
    card.color = color;
    return card;
}

// The params a card of `kind` keeps: only the fields its kind uses, each filled in.
std::optional<LauncherCardParams> reshaped(
    const LauncherCardKind& kind, const std::optional<LauncherCardParams>& stored)
{
    const LauncherCardParams given = stored.value_or(LauncherCardParams());
    LauncherCardParams params;
    switch (kind.fixed()) {
    case LauncherCardKind::custom:
        params.slot = given.slot && *given.slot >= 1 && *given.slot <= 5 ? *given.slot : 1;
        return params;
    case LauncherCardKind::url:
        params.url = given.url.value_or(QString());
        return params;
    case LauncherCardKind::phrase:
        params.text = given.text.value_or(QString());
        params.action = given.action.value_or(LauncherPhraseAction::copy);
        return params;
    case LauncherCardKind::app:
        params.path = given.path.value_or(QString());
        return params;
    default:
        return std::nullopt;
    }
}

} // namespace

LauncherLayout LauncherLayout::defaultLayout()
{
    LauncherLayout layout;
    layout.cards = {
        defaultCard(1, 0, LauncherCardKind::dictate, LauncherCardColor::coral),
        defaultCard(2, 1, LauncherCardKind::edit, LauncherCardColor::blue),
        defaultCard(3, 2, LauncherCardKind::filePage, LauncherCardColor::green),
    };
    return layout;
}

QList<LauncherCard> LauncherLayout::visibleCards(
    std::optional<qint64> columnBound, std::optional<qint64> rowBound) const
{
    const qint64 maxCol = columnBound.value_or(columns);
    const qint64 maxRow = rowBound.value_or(rows);
    QList<LauncherCard> visible;
    for (const LauncherCard& card : cards) {
        if (card.col >= 0 && card.col < maxCol && card.row >= 0 && card.row < maxRow)
            visible.append(card);
    }
    return visible;
}

LauncherLayout::Repair LauncherLayout::normalized(const LauncherLayout& layout)
{
    QList<LauncherCard> cards = layout.cards;
    QSet<QUuid> givenIDs;
    for (LauncherCard& card : cards) {
        card.col = std::max<qint64>(card.col, 0);
        card.row = std::max<qint64>(card.row, 0);
        const std::optional<QUuid> parsed = UuidText::parse(card.id);
        if (parsed && !givenIDs.contains(*parsed)) {
            givenIDs.insert(*parsed);
        } else {
            QString fresh;
            QUuid value;
            do {
                fresh = UuidText::newUpperCase();
                value = QUuid::fromString(fresh);
            } while (givenIDs.contains(value));
            givenIDs.insert(value);
            card.id = fresh;
        }
        if (card.symbol.isEmpty())
            card.symbol = card.kind.defaultSymbol();
        card.params = reshaped(card.kind, card.params);
    }

    // Of several cards in one cell the one latest in the list stays.
    QSet<std::pair<qint64, qint64>> takenCells;
    QList<bool> kept(cards.size(), false);
    for (qsizetype i = cards.size() - 1; i >= 0; --i) {
        const std::pair<qint64, qint64> cell{cards[i].col, cards[i].row};
        kept[i] = !takenCells.contains(cell);
        takenCells.insert(cell);
    }

    Repair repair;
    repair.layout.version = layout.version;
    repair.layout.columns = std::clamp(layout.columns, minColumns, maxColumns);
    repair.layout.rows = std::clamp(layout.rows, minRows, maxRows);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const LauncherCard& card = cards[i];
        if (kept[i]) {
            repair.layout.cards.append(card);
        } else {
            repair.remarks.append(QStringLiteral("launcher: duplicate cell (")
                + QString::number(card.col) + QLatin1Char(',') + QString::number(card.row)
                + QStringLiteral(") dropped ") + card.id);
        }
    }
    return repair;
}

LauncherLayout LauncherLayout::fromJson(const QJsonObject& object)
{
    const JsonObjectReader reader(object);
    LauncherLayout layout;
    reader.readInteger(u"version", layout.version);
    reader.readInteger(u"columns", layout.columns);
    reader.readInteger(u"rows", layout.rows);
    const QJsonValue cards = reader.value(u"cards");
    if (!cards.isArray())
        return layout;
    for (const QJsonValue& card : cards.toArray()) {
        if (!card.isObject())
            return LauncherLayout{layout.version, layout.columns, layout.rows, {}};
        layout.cards.append(LauncherCard::fromJson(card.toObject()));
    }
    return layout;
}

QJsonObject LauncherLayout::toJson() const
{
    QJsonArray cardArray;
    for (const LauncherCard& card : cards)
        cardArray.append(card.toJson());
    return QJsonObject{
        {QStringLiteral("version"), version},
        {QStringLiteral("columns"), columns},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("cards"), cardArray},
    };
}

} // namespace vocapel
