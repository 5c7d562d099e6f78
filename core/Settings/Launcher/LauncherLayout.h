#pragma once

#include "Settings/Launcher/LauncherCard.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// The launcher grid of "launcher.json": its size and its cards in stored order. Every
// layout is repaired (normalized) before it is used or stored; cards outside the grid stay
// in the list, hidden, until the grid grows.
struct LauncherLayout {
    static constexpr qint64 minColumns = 3;
    static constexpr qint64 maxColumns = 6;
    static constexpr qint64 minRows = 2;
    static constexpr qint64 maxRows = 5;

    // Never checked; kept as read.
    qint64 version = 1;
    qint64 columns = minColumns;
    qint64 rows = minRows;
    QList<LauncherCard> cards;

    bool operator==(const LauncherLayout&) const = default;

    // Three cards on the top row of a 3 by 2 grid, with fixed ids.
    static LauncherLayout defaultLayout();

    // The cards, in list order, inside the grid of `columns` by `rows` (absent: the
    // layout's own).
    QList<LauncherCard> visibleCards(std::optional<qint64> columns = std::nullopt,
        std::optional<qint64> rows = std::nullopt) const;

    struct Repair;
    // Cells made non-negative, ids made unique UUID texts, empty symbols filled, params
    // shaped by kind, one card per cell (the last in the list stays), the size clamped.
    // One remark per dropped card. A repaired layout comes back equal, without remarks.
    static Repair normalized(const LauncherLayout& layout);

    // Lenient: a missing, null or mistyped key takes its default; "cards" holding anything
    // but objects reads as no cards.
    static LauncherLayout fromJson(const QJsonObject& object);
    // All four keys.
    QJsonObject toJson() const;
};

struct LauncherLayout::Repair {
    LauncherLayout layout;
    QStringList remarks;
};

} // namespace vocapel
