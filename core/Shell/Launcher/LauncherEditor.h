#pragma once

#include "Settings/Launcher/LauncherLayout.h"

#include <QString>
#include <optional>

namespace vocapel::LauncherEditor {

// The editing operations of the launcher page. Each returns the new layout and never
// fails: an operation that does not apply returns the layout unchanged. "The card" is the
// first card with the given id.

// Appends a coral card of `kind` with a new id, an empty label, the kind's default symbol
// and default params, only on a free cell inside the grid.
LauncherLayout add(const LauncherCardKind& kind, qint64 col, qint64 row, LauncherLayout layout);
// Moves the card to a cell inside the grid; the first card already there takes the moving
// card's cell. The order of the list stays.
LauncherLayout move(const QString& cardID, qint64 col, qint64 row, LauncherLayout layout);
// Removes every card with the id.
LauncherLayout remove(const QString& cardID, LauncherLayout layout);
// Clamps the size to the allowed grids; cards outside the new grid stay, hidden.
LauncherLayout resize(qint64 columns, qint64 rows, LauncherLayout layout);
// New kind with its default params; a symbol that was the old kind's default follows the
// new kind, one the user chose stays.
LauncherLayout changeKind(
    const QString& cardID, const LauncherCardKind& kind, LauncherLayout layout);
// The symbol as given, known to the catalogue or not.
LauncherLayout setSymbol(const QString& cardID, const QString& symbol, LauncherLayout layout);
LauncherLayout setColor(const QString& cardID, LauncherCardColor color, LauncherLayout layout);
// The params exactly as given (not reshaped for the kind).
LauncherLayout setParams(
    const QString& cardID, const std::optional<LauncherCardParams>& params, LauncherLayout layout);
// The first 12 characters of the text, without an ellipsis and untrimmed.
LauncherLayout setLabel(const QString& cardID, const QString& label, LauncherLayout layout);
// How many cards lie outside the layout's own grid.
qsizetype hiddenCount(const LauncherLayout& layout);

} // namespace vocapel::LauncherEditor
