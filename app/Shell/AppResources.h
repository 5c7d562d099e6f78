#pragma once

#include <QString>
#include <optional>

// The application's resource folder ("sounds", "menuicons", ...). It lies beside the
// executable or in one of the folders above it: the build tree links it there for the
// program and the tests.
namespace vocapel::AppResources {

// The resource folder; none when no folder is found.
std::optional<QString> directory();

// The existing file at `relativePath` inside the resource folder, or none.
std::optional<QString> file(const QString& relativePath);

} // namespace vocapel::AppResources
