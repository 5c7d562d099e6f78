#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vocapel {

// One entry of the phone app's change history.
struct PhoneReleaseNote {
    QString version;
    // yyyy-MM-dd
    QString date;
    // One bullet each, shown as stored.
    QStringList items;

    bool operator==(const PhoneReleaseNote&) const = default;
};

namespace PhoneReleaseNotesData {

// Newest first. Built once, on first use, from any thread.
const QList<PhoneReleaseNote>& all();

} // namespace PhoneReleaseNotesData

} // namespace vocapel
