#pragma once

#include <QString>
#include <exception>

namespace vocapel::GeminiErrorLog {

// The text written to the log for a failed AI request. Bodies of unreadable 2xx answers
// are cut to their first 2,000 characters; a Gemini HTTP failure keeps its whole body.
QString description(const std::exception& error);

} // namespace vocapel::GeminiErrorLog
