#include "DataFile.h"

namespace vocapel {

QString dataFileName(DataFile file)
{
    switch (file) {
    case DataFile::config:
        return QStringLiteral("config.json");
    case DataFile::launcher:
        return QStringLiteral("launcher.json");
    case DataFile::dictionary:
        return QStringLiteral("dictionary.txt");
    case DataFile::examples:
        return QStringLiteral("examples.txt");
    case DataFile::history:
        return QStringLiteral("history.jsonl");
    case DataFile::stats:
        return QStringLiteral("stats.json");
    case DataFile::runningMarker:
        return QStringLiteral("running.json");
    case DataFile::geminiOutcomes:
        return QStringLiteral("gemini_outcomes.json");
    case DataFile::count:
        break;
    }
    return {};
}

QStringList replacedDataFileNames()
{
    QStringList names;
    for (int file = 0; file < int(DataFile::count); ++file)
        names.append(dataFileName(DataFile(file)));
    return names;
}

} // namespace vocapel
