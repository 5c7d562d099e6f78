#include "Phone/CustomKeys/PhraseList.h"

#include "Foundation/TextSupport.h"
#include "Phone/CustomKeys/PhraseValidation.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace vocapel {

namespace {

const QString ungroupedTitle = u"未分類"_s;

bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return TextSupport::canonicallyEqual(*a, *b);
}

} // namespace

bool PhraseItem::operator==(const PhraseItem& other) const
{
    return TextSupport::canonicallyEqual(id, other.id)
        && TextSupport::canonicallyEqual(label, other.label)
        && TextSupport::canonicallyEqual(text, other.text) && sameText(groupID, other.groupID);
}

bool PhraseGroup::operator==(const PhraseGroup& other) const
{
    return TextSupport::canonicallyEqual(id, other.id)
        && TextSupport::canonicallyEqual(name, other.name) && order == other.order;
}

std::optional<QString> PhraseSection::id() const
{
    if (!group)
        return std::nullopt;
    return group->id;
}

PhraseList::PhraseList(qint64, QList<PhraseItem> items, QList<PhraseGroup> groups)
    : items(std::move(items))
    , groups(std::move(groups))
{
    normalizeGroupIDs(this->items, this->groups);
}

void PhraseList::normalizeGroupIDs(QList<PhraseItem>& items, const QList<PhraseGroup>& groups)
{
    for (PhraseItem& item : items) {
        if (!item.groupID)
            continue;
        const bool known = std::any_of(groups.begin(), groups.end(),
            [&](const PhraseGroup& group) { return group.id == *item.groupID; });
        if (!known)
            item.groupID.reset();
    }
}

QList<qsizetype> PhraseList::positionsIn(const std::optional<QString>& groupID) const
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].groupID == groupID)
            positions.append(i);
    }
    return positions;
}

const PhraseGroup* PhraseList::group(const QString& id) const
{
    for (const PhraseGroup& each : groups) {
        if (each.id == id)
            return &each;
    }
    return nullptr;
}

QList<PhraseItem> PhraseList::itemsIn(const std::optional<QString>& groupID) const
{
    QList<PhraseItem> found;
    for (const qsizetype i : positionsIn(groupID))
        found.append(items[i]);
    return found;
}

QList<PhraseGroup> PhraseList::sortedGroups() const
{
    QList<PhraseGroup> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const PhraseGroup& a, const PhraseGroup& b) { return a.order < b.order; });
    return sorted;
}

QList<PhraseSection> PhraseList::sections() const
{
    if (groups.isEmpty())
        return {PhraseSection{std::nullopt, std::nullopt, items}};
    QList<PhraseSection> result;
    for (const PhraseGroup& each : sortedGroups())
        result.append(PhraseSection{each, each.name, itemsIn(each.id)});
    const QList<PhraseItem> ungrouped = itemsIn(std::nullopt);
    if (!ungrouped.isEmpty())
        result.append(PhraseSection{std::nullopt, ungroupedTitle, ungrouped});
    return result;
}

QString PhraseList::pickerTitle(const PhraseItem& item) const
{
    const PhraseGroup* owner = item.groupID ? group(*item.groupID) : nullptr;
    return (owner ? owner->name : ungroupedTitle) + u" › "_s + item.label;
}

void PhraseList::saveItem(const PhraseItem& item)
{
    PhraseItem stored = PhraseValidation::validate(item);
    if (stored.groupID && !group(*stored.groupID))
        stored.groupID.reset();
    for (PhraseItem& existing : items) {
        if (existing.id == stored.id) {
            existing = stored;
            return;
        }
    }
    if (items.size() >= maxItems)
        throw PhraseValidation::ValidationError(PhraseValidation::ValidationError::tooManyItems);
    items.append(stored);
}

void PhraseList::saveGroup(const PhraseGroup& saved)
{
    if (saved.name.isEmpty())
        throw PhraseValidation::ValidationError(PhraseValidation::ValidationError::emptyGroupName);
    const QString name
        = TextSupport::prefixGraphemes(saved.name, PhraseValidation::maxGroupNameLength);
    for (PhraseGroup& existing : groups) {
        if (existing.id == saved.id) {
            existing.name = name;
            return;
        }
    }
    if (groups.size() >= maxGroups)
        throw PhraseValidation::ValidationError(PhraseValidation::ValidationError::tooManyGroups);
    qint64 order = 0;
    if (!groups.isEmpty()) {
        const qint64 largest = std::max_element(
            groups.begin(), groups.end(), [](const PhraseGroup& a, const PhraseGroup& b) {
                return a.order < b.order;
            })->order;
        // Only a hand-edited list can hold the largest order there is; no group fits after it.
        if (largest == std::numeric_limits<qint64>::max())
            throw PhraseValidation::ValidationError(
                PhraseValidation::ValidationError::tooManyGroups);
        order = largest + 1;
    }
    groups.append(PhraseGroup{saved.id, name, order});
}

void PhraseList::removeGroup(const QString& id)
{
    groups.removeIf([&](const PhraseGroup& each) { return each.id == id; });
    normalizeGroupIDs(items, groups);
}

void PhraseList::removeItem(const QString& id)
{
    items.removeIf([&](const PhraseItem& each) { return each.id == id; });
}

void PhraseList::removeItems(
    const std::optional<QString>& groupID, const std::set<qsizetype>& offsets)
{
    const QList<qsizetype> positions = positionsIn(groupID);
    for (const qsizetype offset : offsets) {
        if (offset < 0 || offset >= positions.size())
            return;
    }
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
        items.removeAt(positions[*it]);
}

void PhraseList::moveItems(const std::optional<QString>& groupID,
    const std::set<qsizetype>& fromOffsets, qsizetype toOffset)
{
    const QList<qsizetype> positions = positionsIn(groupID);
    const qsizetype count = positions.size();
    if (fromOffsets.empty() || *fromOffsets.begin() < 0 || *fromOffsets.rbegin() >= count
        || toOffset < 0 || toOffset > count)
        return;
    QList<PhraseItem> moved;
    QList<PhraseItem> remaining;
    qsizetype before = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (fromOffsets.count(i)) {
            moved.append(items[positions[i]]);
            if (i < toOffset)
                ++before;
        } else {
            remaining.append(items[positions[i]]);
        }
    }
    const qsizetype insertAt = toOffset - before;
    QList<PhraseItem> reordered = remaining.first(insertAt);
    reordered.append(moved);
    reordered.append(remaining.sliced(insertAt));
    for (qsizetype i = 0; i < count; ++i)
        items[positions[i]] = reordered[i];
}

} // namespace vocapel
