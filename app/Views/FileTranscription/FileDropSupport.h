#pragma once

#include <QUrl>
#include <QVariant>
#include <optional>

class QMimeData;

namespace vocapel::FileDropSupport {

// The first item of a drop that names a local file, converted by url(); none when no item
// does.
std::optional<QUrl> firstFileUrl(const QMimeData* data);

// A dropped item as a URL: a URL as it is, bytes as an encoded URL, a text parsed as a
// URL; none for anything else (or an empty value).
std::optional<QUrl> url(const QVariant& item);

} // namespace vocapel::FileDropSupport
