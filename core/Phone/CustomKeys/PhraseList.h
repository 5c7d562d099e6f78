#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <set>

namespace vocapel {

// One fixed phrase. The text may hold template tokens; they are kept as written.
struct PhraseItem {
    QString id;
    // At most 12 characters once saved.
    QString label;
    // 1 to 2000 characters once saved.
    QString text;
    // Absent: the phrase belongs to no group.
    std::optional<QString> groupID;

    bool operator==(const PhraseItem& other) const;
};

struct PhraseGroup {
    QString id;
    // Never empty and at most 12 characters once saved.
    QString name;
    // Display order, ascending.
    qint64 order = 0;

    bool operator==(const PhraseGroup& other) const;
};

// One section of the phrase picker; computed, never stored.
struct PhraseSection {
    // Absent for the ungrouped section and for the single all-phrases section.
    std::optional<PhraseGroup> group;
    // The group's name, "未分類" for the ungrouped section, absent for the all-phrases one.
    std::optional<QString> title;
    QList<PhraseItem> items;

    std::optional<QString> id() const;
    bool operator==(const PhraseSection&) const = default;
};

// The user's fixed phrases and their groups. Every phrase's group id is absent or names a
// group of `groups`: building, decoding and removing a group clear dangling ones.
// Operations match ids exactly; the save operations throw PhraseValidation::ValidationError
// and leave the list unchanged then.
struct PhraseList {
    static constexpr qint64 currentVersion = 2;
    static constexpr qsizetype maxItems = 30;
    static constexpr qsizetype maxGroups = 10;

    qint64 version = currentVersion;
    // The order of the phrases within each group.
    QList<PhraseItem> items;
    // Stored order; the display order comes from `order`.
    QList<PhraseGroup> groups;

    // Any version given becomes the current one.
    explicit PhraseList(qint64 version = currentVersion, QList<PhraseItem> items = {},
        QList<PhraseGroup> groups = {});

    // Clears every group id that names no group.
    static void normalizeGroupIDs(QList<PhraseItem>& items, const QList<PhraseGroup>& groups);

    // The phrases of the group (absent: the ungrouped ones), in stored order.
    QList<PhraseItem> itemsIn(const std::optional<QString>& groupID) const;
    // By `order`, groups of equal order in stored order.
    QList<PhraseGroup> sortedGroups() const;
    QList<PhraseSection> sections() const;
    // "<group name or 未分類> › <label>".
    QString pickerTitle(const PhraseItem& item) const;

    void saveItem(const PhraseItem& item);
    void saveGroup(const PhraseGroup& group);
    void removeGroup(const QString& id);
    void removeItem(const QString& id);
    // Offsets within the group's section; one out of range makes the call do nothing.
    void removeItems(const std::optional<QString>& groupID, const std::set<qsizetype>& offsets);
    // Reorders the group's phrases as a list view's move does; the phrases of other groups
    // keep their positions. Offsets out of range make the call do nothing.
    void moveItems(const std::optional<QString>& groupID, const std::set<qsizetype>& fromOffsets,
        qsizetype toOffset);

    bool operator==(const PhraseList&) const = default;

private:
    QList<qsizetype> positionsIn(const std::optional<QString>& groupID) const;
    const PhraseGroup* group(const QString& id) const;
};

} // namespace vocapel
