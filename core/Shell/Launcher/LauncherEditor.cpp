#include "LauncherEditor.h"

#include "Foundation/TextSupport.h"
#include "Foundation/UuidText.h"

#include <algorithm>

namespace vocapel::LauncherEditor {
namespace {

constexpr qsizetype labelCharacters = 12;

bool insideGrid(const LauncherLayout& layout, qint64 col, qint64 row)
{
    return col >= 0 && col < layout.columns && row >= 0 && row < layout.rows;
}

qsizetype indexOf(const LauncherLayout& layout, const QString& cardID)
{
    for (qsizetype i = 0; i < layout.cards.size(); ++i) {
        if (layout.cards[i].id == cardID)
            return i;
    }
    return -1;
}

qsizetype indexAt(const LauncherLayout& layout, qint64 col, qint64 row)
{
    for (qsizetype i = 0; i < layout.cards.size(); ++i) {
        if (layout.cards[i].col == col && layout.cards[i].row == row)
            return i;
    }
    return -1;
}

// What a new card, or a card of a changed kind, starts with.
std::optional<LauncherCardParams> defaultParams(const LauncherCardKind& kind)
{
    LauncherCardParams params;
    switch (kind.fixed()) {
    case LauncherCardKind::custom:
        params.slot = 1;
        return params;
    case LauncherCardKind::url:
        params.url = QString();
        return params;
    case LauncherCardKind::phrase:
        params.text = QString();
        params.action = LauncherPhraseAction::copy;
        return params;
    case LauncherCardKind::app:
        params.path = QString();
        return params;
    default:
        return std::nullopt;
    }
}

template <typename Change>
LauncherLayout changingCard(const QString& cardID, LauncherLayout layout, Change change)
{
    const qsizetype index = indexOf(layout, cardID);
    if (index >= 0)
        change(layout.cards[index]);
    return layout;
}

} // namespace

LauncherLayout add(const LauncherCardKind& kind, qint64 col, qint64 row, LauncherLayout layout)
{
    if (!insideGrid(layout, col, row) || indexAt(layout, col, row) >= 0)
        return layout;
    LauncherCard card;
    card.id = UuidText::newUpperCase();
    card.col = col;
    card.row = row;
    card.kind = kind;
    card.symbol = kind.defaultSymbol();
    card.color = LauncherCardColor::coral;
    card.params = defaultParams(kind);
    layout.cards.append(card);
    return layout;
}

LauncherLayout move(const QString& cardID, qint64 col, qint64 row, LauncherLayout layout)
{
    if (!insideGrid(layout, col, row))
        return layout;
    const qsizetype moving = indexOf(layout, cardID);
    if (moving < 0)
        return layout;
    LauncherCard& card = layout.cards[moving];
    if (card.col == col && card.row == row)
        return layout;
    const qsizetype other = indexAt(layout, col, row);
    if (other >= 0) {
        layout.cards[other].col = card.col;
        layout.cards[other].row = card.row;
    }
    card.col = col;
    card.row = row;
    return layout;
}

LauncherLayout remove(const QString& cardID, LauncherLayout layout)
{
    layout.cards.removeIf([&](const LauncherCard& card) { return card.id == cardID; });
    return layout;
}

LauncherLayout resize(qint64 columns, qint64 rows, LauncherLayout layout)
{
    layout.columns = std::clamp(columns, LauncherLayout::minColumns, LauncherLayout::maxColumns);
    layout.rows = std::clamp(rows, LauncherLayout::minRows, LauncherLayout::maxRows);
    return layout;
}

LauncherLayout changeKind(
    const QString& cardID, const LauncherCardKind& kind, LauncherLayout layout)
{
    return changingCard(cardID, std::move(layout), [&](LauncherCard& card) {
        const bool defaultSymbol = card.symbol == card.kind.defaultSymbol();
        card.kind = kind;
        card.params = defaultParams(kind);
        if (defaultSymbol)
            card.symbol = kind.defaultSymbol();
    });
}

LauncherLayout setSymbol(const QString& cardID, const QString& symbol, LauncherLayout layout)
{
    return changingCard(
        cardID, std::move(layout), [&](LauncherCard& card) { card.symbol = symbol; });
}

LauncherLayout setColor(const QString& cardID, LauncherCardColor color, LauncherLayout layout)
{
    return changingCard(cardID, std::move(layout), [&](LauncherCard& card) { card.color = color; });
}

LauncherLayout setParams(
    const QString& cardID, const std::optional<LauncherCardParams>& params, LauncherLayout layout)
{
    return changingCard(
        cardID, std::move(layout), [&](LauncherCard& card) { card.params = params; });
}

LauncherLayout setLabel(const QString& cardID, const QString& label, LauncherLayout layout)
{
    return changingCard(cardID, std::move(layout), [&](LauncherCard& card) {
        card.label = TextSupport::prefixGraphemes(label, labelCharacters);
    });
}

qsizetype hiddenCount(const LauncherLayout& layout)
{
    return layout.cards.size() - layout.visibleCards().size();
}

} // namespace vocapel::LauncherEditor
