#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace vocapel::Appcast {

// One release in an update feed: the build version compared between releases, and the
// version shown to the user (the build version when the feed gives none).
struct Item {
    QString version;
    QString displayVersion;
    bool operator==(const Item&) const = default;
};

// The releases of an RSS update feed: each <item> with a "sparkle:version" (attribute of
// its <enclosure> or element of its own) and optionally a "sparkle:shortVersionString".
// Throws UpdaterError when the document is not well-formed XML.
std::vector<Item> items(const QByteArray& document);

// The newest release above `currentVersion`, or none.
std::optional<Item> newerThan(const std::vector<Item>& items, const QString& currentVersion);

// Compares dotted versions part by part: numbers by value, other parts as text; a
// missing part counts as 0 ("1.2" equals "1.2.0"). Negative, zero or positive.
int compareVersions(const QString& left, const QString& right);

} // namespace vocapel::Appcast
