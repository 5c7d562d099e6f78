#pragma once

#include "Settings/Launcher/LauncherCardColor.h"
#include "Settings/Launcher/LauncherCardKind.h"
#include "Settings/Launcher/LauncherCardParams.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace vocapel {

// One card of the launcher grid, identified by `id`.
struct LauncherCard {
    // After repair a 36-character UUID text, unique in the layout.
    QString id;
    // Column (0 is the leftmost) and row (0 is the top one); cells outside the grid hide
    // the card until the grid grows.
    qint64 col = 0;
    qint64 row = 0;
    LauncherCardKind kind;
    // Empty: the kind's default label is shown.
    QString label;
    // The icon's symbol name.
    QString symbol;
    LauncherCardColor color = LauncherCardColor::gray;
    std::optional<LauncherCardParams> params;

    bool operator==(const LauncherCard&) const = default;

    // The label, or the kind's default label when it is empty; past 12 characters its
    // first 12 and "…".
    QString displayLabel() const;
    // The symbol, or a placeholder when the symbol catalogue does not know it.
    QString displaySymbol() const;
    bool isUnknown() const { return kind.isUnknown(); }

    // Lenient: a missing, null or mistyped key takes its default and the rest is read.
    static LauncherCard fromJson(const QJsonObject& object);
    // Every key; "params" only when the card has params.
    QJsonObject toJson() const;
};

} // namespace vocapel
