#include "AppState.h"

namespace vocapel {

bool AppState::upsertDictionary(const QString&, const QString&, const QString&)
{
    return false;
}

void AppState::deleteDictionary(const QString&)
{
}

void AppState::learnFromCorrection(const std::optional<HistoryRecord>&, const QString&)
{
}

void AppState::copyHistory(const HistoryRecord&)
{
}

} // namespace vocapel
