#pragma once

#include <QString>

namespace vocapel::StandardOutput {

// Writes the text and a line feed to standard output as UTF-8 and flushes at once, so
// lines of a probe appear as they happen even when the output is a pipe.
void writeLine(const QString& line);

} // namespace vocapel::StandardOutput
