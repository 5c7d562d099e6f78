#include "Phone/Compose/ComposeReducer.h"

#include "Foundation/TextSupport.h"
#include "Phone/Compose/CandidateAugment.h"
#include "Phone/Compose/RomajiComposer.h"

#include <QSet>

namespace vocapel {

using Source = ComposeCandidate::Source;
using Event = ComposeReducer::Event;
using Effect = ComposeReducer::Effect;
using Effects = ComposeReducer::Effects;

namespace {

// Lookups may answer with long lists; the candidate area shows the first ones only.
constexpr qsizetype maxLookupValues = 40;

ComposeCandidate rawCandidate(const QString& text)
{
    return {text, Source::raw, std::nullopt};
}

QString lastCharacter(const QString& text)
{
    return TextSupport::suffixGraphemes(text, 1);
}

QString droppingFirst(const QString& text, int count)
{
    return text.sliced(TextSupport::prefixGraphemes(text, std::max(count, 0)).size());
}

bool learnable(Source source)
{
    return source != Source::emoji && source != Source::katakana;
}

Effects operator+(Effects first, const Effects& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

namespace {

Event eventWithText(Event::Kind kind, const QString& text)
{
    Event event = Event::of(kind);
    event.text = text;
    return event;
}

// An answer to the request of `generation`.
Event answer(Event::Kind kind, std::uint64_t generation)
{
    Event event = Event::of(kind);
    event.generation = generation;
    return event;
}

} // namespace

Event Event::modifyTo(KanaModifier::Kind kind)
{
    Event event = of(Kind::modifyTo);
    event.modifier = kind;
    return event;
}

Event Event::romaji(const QString& character)
{
    return eventWithText(Kind::romaji, character);
}

Event Event::input(const QString& text)
{
    return eventWithText(Kind::input, text);
}

Event Event::toggleReplaceLast(const QString& next)
{
    return eventWithText(Kind::toggleReplaceLast, next);
}

Event Event::select(int index)
{
    Event event = of(Kind::select);
    event.index = index;
    return event;
}

Event Event::candidates(
    std::uint64_t generation, const QList<ComposeCandidate>& values, bool preserveSelection)
{
    Event event = answer(Kind::candidates, generation);
    event.values = values;
    event.preserveSelection = preserveSelection;
    return event;
}

Event Event::emojiCandidates(std::uint64_t generation, const QList<ComposeCandidate>& values)
{
    Event event = answer(Kind::emojiCandidates, generation);
    event.values = values;
    return event;
}

Event Event::llmCandidate(std::uint64_t generation, const QString& text, bool extended)
{
    Event event = answer(Kind::llmCandidate, generation);
    event.text = text;
    event.extended = extended;
    return event;
}

Event Event::llmRequested(std::uint64_t generation)
{
    return answer(Kind::llmRequested, generation);
}

Event Event::llmFailed(std::uint64_t generation)
{
    return answer(Kind::llmFailed, generation);
}

Event Event::of(Kind kind)
{
    Event event;
    event.kind = kind;
    return event;
}

Effect Effect::modifyPreviousTo(KanaModifier::Kind kind)
{
    Effect effect = of(Kind::modifyPreviousTo);
    effect.modifier = kind;
    return effect;
}

Effect Effect::mark(const QString& text)
{
    Effect effect = of(Kind::mark);
    effect.text = text;
    return effect;
}

Effect Effect::insert(const QString& text)
{
    Effect effect = mark(text);
    effect.kind = Kind::insert;
    return effect;
}

Effect Effect::request(const QString& reading, std::uint64_t generation)
{
    Effect effect = of(Kind::request);
    effect.text = reading;
    effect.generation = generation;
    return effect;
}

Effect Effect::commit(const QString& text, const QString& reading, bool learn)
{
    Effect effect = of(Kind::commit);
    effect.text = text;
    effect.reading = reading;
    effect.learn = learn;
    return effect;
}

Effect Effect::of(Kind kind)
{
    Effect effect;
    effect.kind = kind;
    return effect;
}

Effects ComposeReducer::send(const Event& event)
{
    const bool composing = m_state.isComposing();
    const bool hasSelection = m_state.selectedCandidate().has_value();
    switch (event.kind) {
    case Event::Kind::romaji:
        if (hasSelection)
            return commitThenReplace(RomajiComposer::append(event.text, u""));
        return replace(RomajiComposer::append(event.text, m_state.text));
    case Event::Kind::input:
        if (event.text.isEmpty())
            return {};
        if (hasSelection)
            return commitThenReplace(event.text);
        return replace(m_state.text + event.text);
    case Event::Kind::toggleReplaceLast:
        if (!composing)
            return {};
        return replace(TextSupport::droppingLastGraphemes(m_state.text, 1) + event.text);
    case Event::Kind::modifyTo:
        if (!composing)
            return {Effect::modifyPreviousTo(event.modifier)};
        return modifyLast(KanaModifier::apply(event.modifier, lastCharacter(m_state.text)));
    case Event::Kind::modify:
        if (!composing)
            return {Effect::of(Effect::Kind::modifyPrevious)};
        return modifyLast(KanaModifier::next(lastCharacter(m_state.text)));
    case Event::Kind::select:
        return select(event.index);
    case Event::Kind::deleteKey:
        if (!composing)
            return {Effect::of(Effect::Kind::deleteBackward)};
        if (hasSelection) {
            m_state.selected.reset();
            m_state.retainedSelection.reset();
            m_state.autoSelected = false;
            return {Effect::mark(m_state.text)};
        }
        return replace(TextSupport::droppingLastGraphemes(m_state.text, 1));
    case Event::Kind::space:
        if (!composing)
            return {Effect::insert(idleSpace)};
        return space();
    case Event::Kind::enter:
        if (!composing)
            return {Effect::insert(QStringLiteral("\n"))};
        return commit(std::nullopt);
    case Event::Kind::commit:
        return commit(std::nullopt);
    case Event::Kind::abandon:
        if (!composing)
            return {};
        m_state = ComposeState::idle();
        ++m_generation;
        return {Effect::of(Effect::Kind::clearMarked)};
    case Event::Kind::requestConversion: {
        if (!composing)
            return {};
        ++m_generation;
        const QString reading = m_state.reading();
        if (reading.isEmpty())
            return {};
        return {Effect::request(reading, m_generation)};
    }
    case Event::Kind::candidates:
    case Event::Kind::emojiCandidates:
    case Event::Kind::llmRequested:
    case Event::Kind::llmFailed:
    case Event::Kind::llmCandidate:
        break;
    }

    // Answers of a lookup: only those of the current request count.
    if (!composing || event.generation != m_generation)
        return {};
    switch (event.kind) {
    case Event::Kind::candidates:
        return receiveCandidates(event.values, event.preserveSelection);
    case Event::Kind::emojiCandidates:
        return receiveEmoji(event.values);
    case Event::Kind::llmRequested:
        return receiveLLMRequested();
    case Event::Kind::llmFailed:
        return receiveLLMFailed();
    case Event::Kind::llmCandidate:
        return receiveLLMCandidate(event.text, event.extended);
    default:
        return {};
    }
}

Effects ComposeReducer::replace(const QString& text)
{
    ++m_generation; // wraps at 2^64
    if (text.isEmpty()) {
        m_state = ComposeState::idle();
        return {Effect::of(Effect::Kind::clearMarked)};
    }
    m_state = ComposeState::composing(text, {rawCandidate(text)});
    Effects effects{Effect::mark(text)};
    const QString reading = m_state.reading();
    if (!reading.isEmpty())
        effects.push_back(Effect::request(reading, m_generation));
    return effects;
}

Effects ComposeReducer::commit(const std::optional<ComposeCandidate>& given)
{
    if (!m_state.isComposing())
        return {};
    const std::optional<ComposeCandidate> candidate = given ? given : m_state.selectedCandidate();
    QString committed;
    if (!candidate || candidate->source == Source::raw) {
        committed = RomajiComposer::finalize(m_state.text);
    } else {
        // Characters the candidate does not cover, such as pending romaji, go as they are.
        committed = candidate->text
            + RomajiComposer::finalize(
                droppingFirst(m_state.text, m_state.coveredLength(*candidate)));
    }
    const bool learn = !candidate || learnable(candidate->source);
    const QString reading = m_state.reading();
    m_state = ComposeState::idle();
    ++m_generation;
    return {Effect::commit(committed, reading, learn)};
}

std::optional<int> ComposeReducer::selectionIndex(const QList<ComposeCandidate>& candidates) const
{
    const std::optional<ComposeCandidate> current = m_state.selectedCandidate();
    if (!m_state.isComposing() || !current)
        return std::nullopt;
    const qsizetype same = candidates.indexOf(*current);
    if (same >= 0)
        return int(same);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const Source source = candidates[i].source;
        if (source != Source::llmPrediction && !ComposeCandidate::isPlaceholder(source)
            && candidates[i].text == current->text)
            return int(i);
    }
    return std::nullopt;
}

Effects ComposeReducer::commitThenReplace(const QString& text)
{
    Effects effects = commit(std::nullopt);
    return effects + replace(text);
}

Effects ComposeReducer::modifyLast(const std::optional<QString>& replacement)
{
    if (!replacement)
        return {};
    return replace(TextSupport::droppingLastGraphemes(m_state.text, 1) + *replacement);
}

Effects ComposeReducer::select(int index)
{
    if (index < 0 || index >= m_state.candidates.size()
        || !m_state.candidates[index].isSelectable())
        return {};
    const ComposeCandidate candidate = m_state.candidates[index];
    if (candidate.source == Source::raw)
        return commit(candidate);
    const int covered = std::max(m_state.coveredLength(candidate), 0);
    if (covered >= TextSupport::graphemeCount(m_state.text))
        return commit(candidate);
    // A partial conversion: the rest stays composing under a new request.
    const Effects committed{Effect::commit(candidate.text,
        TextSupport::prefixGraphemes(m_state.reading(), covered), learnable(candidate.source))};
    return committed + replace(droppingFirst(m_state.text, covered));
}

Effects ComposeReducer::space()
{
    if (m_state.selectedCandidate())
        return {};
    const QList<ComposeCandidate>& candidates = m_state.candidates;
    auto firstOf = [&](auto accepts) -> std::optional<int> {
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (accepts(candidates[i].source))
                return int(i);
        }
        return std::nullopt;
    };
    std::optional<int> chosen = firstOf([](Source s) { return s == Source::llm; });
    if (!chosen)
        chosen
            = firstOf([](Source s) { return s == Source::conversion || s == Source::prediction; });
    if (!chosen)
        return {};
    m_state.selected = chosen;
    m_state.autoSelected = true;
    m_state.retainedSelection.reset();
    return {Effect::mark(m_state.displayedText())};
}

void ComposeReducer::adopt(const QList<ComposeCandidate>& list, bool retainLostSelection)
{
    const std::optional<int> selection = selectionIndex(list);
    if (selection)
        m_state.retainedSelection.reset();
    else if (retainLostSelection)
        m_state.retainedSelection = m_state.selectedCandidate();
    m_state.candidates = list;
    m_state.selected = selection;
}

Effects ComposeReducer::receiveCandidates(
    const QList<ComposeCandidate>& values, bool preserveSelection)
{
    const bool hadSelection = m_state.selectedCandidate().has_value();
    QList<ComposeCandidate> list;
    QSet<QString> seen;
    for (const ComposeCandidate& candidate : m_state.candidates) {
        if (!ComposeCandidate::isLLM(candidate.source))
            continue;
        list.append(candidate);
        if (!ComposeCandidate::isPlaceholder(candidate.source))
            seen.insert(candidate.text);
    }
    QList<ComposeCandidate> base{rawCandidate(m_state.text)};
    base += values.first(std::min(values.size(), maxLookupValues));
    for (const ComposeCandidate& candidate :
        CandidateAugment::withKatakana(base, m_state.reading())) {
        if (seen.contains(candidate.text))
            continue;
        seen.insert(candidate.text);
        list.append(candidate);
    }
    adopt(list, preserveSelection);
    if (preserveSelection || !hadSelection)
        return {};
    return {Effect::mark(m_state.displayedText())};
}

Effects ComposeReducer::receiveEmoji(const QList<ComposeCandidate>& values)
{
    QList<ComposeCandidate> list;
    QSet<QString> seen;
    for (const ComposeCandidate& candidate : m_state.candidates) {
        if (candidate.source == Source::emoji)
            continue;
        list.append(candidate);
        if (!ComposeCandidate::isPlaceholder(candidate.source))
            seen.insert(candidate.text);
    }
    for (const ComposeCandidate& candidate : values) {
        if (candidate.source != Source::emoji || seen.contains(candidate.text))
            continue;
        seen.insert(candidate.text);
        list.append(candidate);
    }
    adopt(list);
    return {};
}

Effects ComposeReducer::receiveLLMRequested()
{
    QList<ComposeCandidate> list{{QString(), Source::llmPending, std::nullopt}};
    for (const ComposeCandidate& candidate : m_state.candidates) {
        if (candidate.isSelectable())
            list.append(candidate);
    }
    adopt(list);
    return {};
}

Effects ComposeReducer::receiveLLMFailed()
{
    for (ComposeCandidate& candidate : m_state.candidates) {
        if (candidate.source == Source::llmPending)
            candidate = {QString(), Source::llmFailed, std::nullopt};
    }
    return {};
}

Effects ComposeReducer::receiveLLMCandidate(const QString& text, bool extended)
{
    if (text.isEmpty())
        return receiveLLMFailed();
    const bool hadSelection = m_state.selectedCandidate().has_value();
    QList<ComposeCandidate> list{
        {text, extended ? Source::llmPrediction : Source::llm, std::nullopt}};
    for (const ComposeCandidate& candidate : m_state.candidates) {
        if (candidate.isSelectable() && candidate.text != text)
            list.append(candidate);
    }
    // A plain answer takes the selection unless the user chose a candidate himself.
    const bool autoPick = !extended && (!hadSelection || m_state.autoSelected);
    std::optional<int> selection;
    if (autoPick) {
        selection = 0;
        m_state.retainedSelection.reset();
    } else {
        selection = selectionIndex(list);
        if (selection)
            m_state.retainedSelection.reset();
    }
    const bool lost = hadSelection && !selection && !m_state.retainedSelection;
    if (lost)
        m_state.autoSelected = false;
    m_state.candidates = list;
    m_state.selected = selection;
    if (lost)
        return {Effect::mark(m_state.text)};
    if (autoPick)
        return {Effect::mark(m_state.displayedText())};
    return {};
}

} // namespace vocapel
