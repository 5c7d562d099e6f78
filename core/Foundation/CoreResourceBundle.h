#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vocapel::CoreResourceBundle {

// The bytes of a data file compiled into the core library (resources/ of the source tree),
// or none when there is no such file or it cannot be read.
std::optional<QByteArray> load(const QString& name, const QString& extension);

} // namespace vocapel::CoreResourceBundle
