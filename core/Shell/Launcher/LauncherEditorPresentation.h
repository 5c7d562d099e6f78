#pragma once

#include "Settings/CustomPromptConfig.h"
#include "Settings/Launcher/LauncherCardKind.h"
#include "Settings/Launcher/LauncherLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel::LauncherEditorPresentation {

// The texts of the launcher editor page.

// The longest label the form keeps, in characters.
inline constexpr qsizetype labelLimit = 12;
// The category entry that shows the whole symbol catalogue.
QString allCategories();

// "開くキー: " and the configured launcher hotkey as every text names a hotkey; the unassigned
// text for an empty one (not trimmed).
QString hotkeyLine(const QString& launcherHotkey);
// "非表示 N 枚"; none when no card is hidden.
std::optional<QString> hiddenBadge(qsizetype hiddenCount);
// What the page says of an address typed for another card and refused: it was not saved.
QString unsavedAddress(const QString& cardLabel, const QString& address);
// unsavedAddress for each card of `layout`, in its order, that has an address in `refused`
// (by card id), but the card `except`.
QStringList unsavedAddresses(const LauncherLayout& layout, const QHash<QString, QString>& refused,
    const std::optional<QString>& except = std::nullopt);

// The kinds of the kind menu, in menu order, and their titles there.
const QList<LauncherCardKind>& menuKinds();
QString kindTitle(const LauncherCardKind& kind);
// The disabled first entry of the kind menu for a kind this version does not know.
QString unknownKindTitle(const LauncherCardKind& kind);

// "カスタムn", with "（未設定）" when slot n (1 to 5) has no prompt but blanks.
QString customSlotTitle(const QList<CustomPromptConfig>& prompts, int slot);

// The symbols the picker shows: with a search text (untrimmed), every catalogue name that
// contains it, letter case ignored; otherwise the category's names, the whole catalogue for
// allCategories() or a name no category bears.
QStringList filteredSymbols(const QString& search, const QString& category);

} // namespace vocapel::LauncherEditorPresentation
