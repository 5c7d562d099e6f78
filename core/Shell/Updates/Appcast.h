#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace vocapel {

// Why the program refuses an address that came from outside (the settings or a feed).
enum class AddressRefusal {
    // Not a whole address: it does not parse, or names no host.
    unreadable,
    // It carries a user name or a password.
    credentials,
    // Plain http to a host other than 127.0.0.1.
    plainHttp,
    // Not a web address at all: a file, a script, a path or any other scheme.
    otherScheme,
};

} // namespace vocapel

namespace vocapel::Appcast {

// One release in an update feed: the build version compared between releases, the
// version shown to the user (the build version when the feed gives none), and the
// release's web page where the user gets it (empty when the feed gives none that
// isAllowedAddress accepts). `releasePageRefusal` tells why a link the item does give
// was refused; none when the page is kept or the item has no link.
struct Item {
    QString version;
    QString displayVersion;
    QUrl releasePage;
    std::optional<AddressRefusal> releasePageRefusal;
    bool operator==(const Item&) const = default;
};

// The releases of an RSS update feed: each <item> with a "sparkle:version" (attribute of
// its <enclosure> or element of its own), optionally a "sparkle:shortVersionString" and
// its RSS <link>. Throws UpdaterError when the document is not well-formed XML.
std::vector<Item> items(const QByteArray& document);

// Whether the program may fetch or open `url`, which came from outside (the settings or a
// feed): an https address, or http to 127.0.0.1 only; never a file, a script or any other
// scheme, nor an address that carries a user name or password.
bool isAllowedAddress(const QUrl& url);
// Why isAllowedAddress refuses `url`; none when it is allowed.
std::optional<AddressRefusal> addressRefusal(const QUrl& url);

// The newest release above `currentVersion`, or none.
std::optional<Item> newerThan(const std::vector<Item>& items, const QString& currentVersion);

// Compares dotted versions part by part: numbers by value, other parts as text; a
// missing part counts as 0 ("1.2" equals "1.2.0"). Negative, zero or positive.
int compareVersions(const QString& left, const QString& right);

} // namespace vocapel::Appcast
