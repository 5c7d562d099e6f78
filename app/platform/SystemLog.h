#pragma once

#include <QString>

// The system's own log (not the application's log file), for what an administrator may look
// for: entries carry the application's identifier and a category.
namespace vocapel::SystemLog {

// Writes `message` at error level under `category`.
void error(const QString& category, const QString& message);

} // namespace vocapel::SystemLog
