#pragma once

#include <QString>
#include <QStringList>

namespace vocapel {

// The files of the data directory that the program replaces whole (FileSupport::
// writeAtomically). Every writer of one takes its name from dataFileName(), and the store
// removes at open the save temporaries that a killed save left beside exactly these, so a
// file added here is cleaned up with the others.
enum class DataFile {
    config,
    launcher,
    dictionary,
    examples,
    history,
    stats,
    runningMarker,
    geminiOutcomes,
    count, // not a file: the number of files above
};

// The plain file name, such as "config.json".
QString dataFileName(DataFile file);

// The names of every file above.
QStringList replacedDataFileNames();

} // namespace vocapel
