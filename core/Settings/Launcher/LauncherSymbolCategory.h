#pragma once

#include <QString>
#include <QStringList>

namespace vocapel {

// One group of the launcher's symbol catalogue: its Japanese title and its symbol names
// in display order.
struct LauncherSymbolCategory {
    QString name;
    QStringList symbols;

    bool operator==(const LauncherSymbolCategory&) const = default;
};

} // namespace vocapel
