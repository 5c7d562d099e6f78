#include "Phone/Compose/ComposeState.h"

#include "Foundation/TextSupport.h"
#include "Phone/Compose/RomajiComposer.h"

namespace vocapel {

QString ComposeState::reading() const
{
    return RomajiComposer::reading(text);
}

std::optional<ComposeCandidate> ComposeState::selectedCandidate() const
{
    if (selected && *selected >= 0 && *selected < candidates.size())
        return candidates[*selected];
    return retainedSelection;
}

int ComposeState::coveredLength(const ComposeCandidate& candidate) const
{
    return candidate.readingLength.value_or(int(TextSupport::graphemeCount(reading())));
}

QString ComposeState::displayedText() const
{
    const std::optional<ComposeCandidate> candidate = selectedCandidate();
    if (!candidate)
        return text;
    const int covered = coveredLength(*candidate);
    const qsizetype length = TextSupport::graphemeCount(text);
    if (covered >= length)
        return candidate->text;
    return candidate->text + TextSupport::suffixGraphemes(text, length - std::max(covered, 0));
}

} // namespace vocapel
