#pragma once

#include <QString>
#include <QStringList>

namespace vocapel {

// One release: its version ("1.8.13", unique in the table), its date ("2026-11-08") and
// its changes, one Japanese line each, in display order.
struct ReleaseNote {
    QString version;
    QString date;
    QStringList items;

    bool operator==(const ReleaseNote&) const = default;
};

} // namespace vocapel
