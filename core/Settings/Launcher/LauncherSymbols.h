#pragma once

#include "Settings/Launcher/LauncherSymbolCategory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vocapel::LauncherSymbols {

// The catalogue of symbol names a card's icon is chosen from, by category. Built once on
// first use (thread-safe) and never changed.
const QList<LauncherSymbolCategory>& categories();
// Every name of the catalogue, the categories one after the other.
const QStringList& all();
// Whether the catalogue holds the name (exact, case-sensitive).
bool isKnown(QStringView symbol);
// The icon shown for an unknown kind or a name the catalogue does not know; not in it.
QString placeholder();

} // namespace vocapel::LauncherSymbols
