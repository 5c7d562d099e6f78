// test-labels: phone
#include "Phone/CustomKeys/PhraseList.h"
#include "Phone/CustomKeys/PhraseListCodec.h"
#include "Phone/CustomKeys/PhraseValidation.h"

#include "Foundation/TextSupport.h"
#include "support/CaseErrorOf.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Error = PhraseValidation::ValidationError;

namespace {

PhraseItem item(const QString& id, std::optional<QString> group = std::nullopt)
{
    return PhraseItem{id, id, u"text of "_s + id, std::move(group)};
}

PhraseGroup group(const QString& id, qint64 order)
{
    return PhraseGroup{id, u"name "_s + id, order};
}

// The ids of the phrases, in order, as one text: "A B C".
QString ids(const QList<PhraseItem>& items)
{
    QStringList list;
    for (const PhraseItem& each : items)
        list.append(each.id);
    return list.join(u' ');
}

// Sections as "title[ids]" joined by " | "; an untitled section shows as "-".
QString sectionsText(const PhraseList& list)
{
    QStringList parts;
    for (const PhraseSection& section : list.sections())
        parts.append(section.title.value_or(u"-"_s) + u"["_s + ids(section.items) + u"]"_s);
    return parts.join(u" | "_s);
}

template <typename F> std::optional<Error::Kind> errorOf(F&& call)
{
    return test::caseErrorOf<Error>(std::forward<F>(call));
}

PhraseList listWithItems(qsizetype count)
{
    QList<PhraseItem> items;
    for (qsizetype i = 0; i < count; ++i)
        items.append(item(QString::number(i)));
    return PhraseList(2, items);
}

} // namespace

TEST(PhraseListSections, GroupsInStableOrderThenTheUngroupedOnes)
{
    struct Case {
        const char* name;
        PhraseList list;
        QString expected;
    };
    const Case cases[] = {
        {"no groups, no phrases", PhraseList(), u"-[]"_s},
        {"no groups", PhraseList(2, {item(u"A"_s), item(u"B"_s)}), u"-[A B]"_s},
        {"equal orders keep their stored order",
            PhraseList(2, {item(u"x"_s, u"C"_s), item(u"y"_s, u"A"_s)},
                {group(u"A"_s, 3), group(u"B"_s, 1), group(u"C"_s, 1)}),
            u"name B[] | name C[x] | name A[y]"_s},
        {"ungrouped phrases come last",
            PhraseList(2, {item(u"x"_s), item(u"y"_s, u"G"_s), item(u"z"_s)}, {group(u"G"_s, 0)}),
            u"name G[y] | 未分類[x z]"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionsText(c.list), c.expected) << c.name;
}

TEST(PhraseListSections, BuildingClearsGroupIDsThatNameNoGroup)
{
    const PhraseList list(7, {item(u"a"_s, u"gone"_s), item(u"b"_s, u"G"_s)}, {group(u"G"_s, 0)});
    EXPECT_EQ(list.version, 2);
    EXPECT_EQ(list.items[0].groupID, std::nullopt);
    EXPECT_EQ(list.items[1].groupID, u"G"_s);
    EXPECT_EQ(list.sections().first().id(), u"G"_s);
    EXPECT_EQ(list.sections().last().id(), std::nullopt);
}

TEST(PhraseListSections, PickerTitleNamesTheGroupOrUnclassified)
{
    PhraseList list(2, {item(u"a"_s, u"G"_s), item(u"b"_s)}, {group(u"G"_s, 0)});
    EXPECT_EQ(list.pickerTitle(list.items[0]), u"name G › a"_s);
    EXPECT_EQ(list.pickerTitle(list.items[1]), u"未分類 › b"_s);
    // A group id set directly on a phrase, naming no group.
    list.items[1].groupID = u"nowhere"_s;
    EXPECT_EQ(list.pickerTitle(list.items[1]), u"未分類 › b"_s);
    EXPECT_EQ(list.sections().size(), 1);
    EXPECT_EQ(ids(list.sections()[0].items), u"a"_s);
}

TEST(PhraseValidation, LabelsAndTextsAreMeasuredInCharacters)
{
    const QString family = u"👨‍👩‍👧‍👦"_s; // one character of seven code points
    struct Case {
        QString label;
        QString text;
        std::optional<Error::Kind> error;
        QString storedLabel;
    };
    const Case cases[] = {
        {QString(), u"あ"_s.repeated(25), std::nullopt, u"あ"_s.repeated(12)},
        {u"L"_s.repeated(20), u"t"_s, std::nullopt, u"L"_s.repeated(12)},
        {family.repeated(13), u"t"_s, std::nullopt, family.repeated(12)},
        {u"l"_s, u"x"_s.repeated(2000), std::nullopt, u"l"_s},
        {u"l"_s, family.repeated(2000), std::nullopt, u"l"_s},
        {u"l"_s, u"x"_s.repeated(2001), Error::textTooLong, QString()},
        {u"l"_s, QString(), Error::emptyText, QString()},
        // Blank text is text: nothing is trimmed.
        {QString(), u"  \n"_s, std::nullopt, u"  \n"_s},
    };
    for (const Case& c : cases) {
        PhraseItem stored;
        const PhraseItem given{u"id"_s, c.label, c.text, std::nullopt};
        EXPECT_EQ(errorOf([&] { stored = PhraseValidation::validate(given); }), c.error)
            << c.label.toStdString();
        if (!c.error) {
            EXPECT_EQ(stored.label, c.storedLabel);
            EXPECT_EQ(stored.text, c.text);
        }
    }
}

TEST(PhraseListSaving, ReplacesByIdAppendsNewOnesAndStopsAtThirty)
{
    PhraseList list = listWithItems(30);
    const PhraseList before = list;
    EXPECT_EQ(errorOf([&] { list.saveItem(item(u"new"_s)); }), Error::tooManyItems);
    EXPECT_EQ(list, before);

    PhraseItem changed = item(u"4"_s);
    changed.text = u"changed"_s;
    EXPECT_EQ(errorOf([&] { list.saveItem(changed); }), std::nullopt);
    EXPECT_EQ(list.items.size(), 30);
    EXPECT_EQ(list.items[4].text, u"changed"_s);

    PhraseList small = listWithItems(2);
    small.saveItem(item(u"new"_s, u"no such group"_s));
    EXPECT_EQ(ids(small.items), u"0 1 new"_s);
    EXPECT_EQ(small.items[2].groupID, std::nullopt);
}

TEST(PhraseListSaving, AFailedSaveLeavesTheListAsItWas)
{
    PhraseList list(2, {item(u"a"_s)}, {group(u"G"_s, 0)});
    const PhraseList before = list;
    EXPECT_EQ(errorOf([&] {
        list.saveItem(PhraseItem{u"a"_s, u"l"_s, QString(), u"G"_s});
    }),
        Error::emptyText);
    EXPECT_EQ(errorOf([&] {
        list.saveGroup(PhraseGroup{u"H"_s, QString(), 0});
    }),
        Error::emptyGroupName);
    EXPECT_EQ(list, before);

    // The copying forms never touch the list they are given.
    PhraseList copy;
    EXPECT_EQ(errorOf([&] { copy = PhraseValidation::saving(item(u"b"_s), list); }), std::nullopt);
    EXPECT_EQ(ids(copy.items), u"a b"_s);
    EXPECT_EQ(errorOf([&] { copy = PhraseValidation::savingGroup(group(u"H"_s, 9), list); }),
        std::nullopt);
    EXPECT_EQ(copy.groups.size(), 2);
    EXPECT_EQ(list, before);
    EXPECT_EQ(errorOf([&] { PhraseValidation::saving(item(u"c"_s), listWithItems(30)); }),
        Error::tooManyItems);
}

TEST(PhraseListSaving, NewGroupsFollowTheLargestOrder)
{
    PhraseList list;
    for (const QString& id : {u"a"_s, u"b"_s, u"c"_s})
        list.saveGroup(PhraseGroup{id, u"n"_s, 99});
    EXPECT_EQ(list.groups[0].order, 0);
    EXPECT_EQ(list.groups[1].order, 1);
    EXPECT_EQ(list.groups[2].order, 2);

    PhraseList gapped(2, {}, {group(u"x"_s, 0), group(u"y"_s, 5)});
    gapped.saveGroup(PhraseGroup{u"z"_s, u"長い名前のグループ名です、本当に"_s, -3});
    EXPECT_EQ(gapped.groups[2].order, 6);
    EXPECT_EQ(gapped.groups[2].name, u"長い名前のグループ名です"_s);

    // Renaming keeps order and position.
    gapped.saveGroup(PhraseGroup{u"x"_s, u"renamed"_s, 40});
    EXPECT_EQ(gapped.groups[0], (PhraseGroup{u"x"_s, u"renamed"_s, 0}));

    // No order follows the largest there is.
    PhraseList full(2, {}, {group(u"max"_s, std::numeric_limits<qint64>::max())});
    const PhraseList before = full;
    EXPECT_EQ(errorOf([&] { full.saveGroup(group(u"next"_s, 0)); }), Error::tooManyGroups);
    EXPECT_EQ(full, before);
}

TEST(PhraseListSaving, TenGroupsAtMostButRenamingStillWorks)
{
    PhraseList list;
    for (int i = 0; i < 10; ++i)
        list.saveGroup(group(QString::number(i), 0));
    EXPECT_EQ(errorOf([&] { list.saveGroup(group(u"new"_s, 0)); }), Error::tooManyGroups);
    EXPECT_EQ(errorOf([&] { list.saveGroup(PhraseGroup{u"3"_s, u"three"_s, 0}); }), std::nullopt);
    EXPECT_EQ(list.groups[3].name, u"three"_s);
    EXPECT_EQ(list.groups.size(), 10);
}

TEST(PhraseListRemoving, RemovingAGroupKeepsItsPhrasesUngrouped)
{
    PhraseList list(2, {item(u"a"_s, u"G"_s), item(u"b"_s, u"H"_s), item(u"c"_s, u"G"_s)},
        {group(u"G"_s, 0), group(u"H"_s, 1)});
    list.removeGroup(u"G"_s);
    EXPECT_EQ(sectionsText(list), u"name H[b] | 未分類[a c]"_s);
    list.removeGroup(u"H"_s);
    EXPECT_EQ(sectionsText(list), u"-[a b c]"_s);
    list.removeGroup(u"unknown"_s);
    list.removeItem(u"unknown"_s);
    EXPECT_EQ(ids(list.items), u"a b c"_s);

    PhraseList twice(2, {item(u"a"_s), item(u"b"_s), item(u"a"_s)});
    twice.removeItem(u"a"_s);
    EXPECT_EQ(ids(twice.items), u"b"_s);
}

TEST(PhraseListRemoving, OffsetsCountWithinTheSection)
{
    const PhraseList start(2,
        {item(u"A"_s, u"G"_s), item(u"X"_s), item(u"B"_s, u"G"_s), item(u"C"_s, u"G"_s)},
        {group(u"G"_s, 0)});
    struct Case {
        std::optional<QString> group;
        std::set<qsizetype> offsets;
        QString expected;
    };
    const Case cases[] = {
        {u"G"_s, {0, 2}, u"X B"_s},
        {u"G"_s, {0, 5}, u"A X B C"_s},
        {u"G"_s, {-1}, u"A X B C"_s},
        {std::nullopt, {0}, u"A B C"_s},
        {u"G"_s, {}, u"A X B C"_s},
    };
    for (const Case& c : cases) {
        PhraseList list = start;
        list.removeItems(c.group, c.offsets);
        EXPECT_EQ(ids(list.items), c.expected);
    }
}

TEST(PhraseListMoving, MovesWithinTheSectionAndLeavesOtherGroupsInPlace)
{
    const PhraseList plain(2, {item(u"A"_s), item(u"B"_s), item(u"C"_s), item(u"D"_s)});
    const PhraseList mixed(2,
        {item(u"A"_s, u"G"_s), item(u"X"_s), item(u"B"_s, u"G"_s), item(u"C"_s, u"G"_s)},
        {group(u"G"_s, 0)});
    struct Case {
        const PhraseList* list;
        std::optional<QString> group;
        std::set<qsizetype> offsets;
        qsizetype destination;
        QString expected;
    };
    const Case cases[] = {
        {&plain, std::nullopt, {0}, 3, u"B C A D"_s},
        {&plain, std::nullopt, {3}, 0, u"D A B C"_s},
        {&plain, std::nullopt, {1, 2}, 4, u"A D B C"_s},
        {&plain, std::nullopt, {0, 3}, 2, u"B A D C"_s},
        {&plain, std::nullopt, {0}, 4, u"B C D A"_s},
        {&plain, std::nullopt, {0}, 5, u"A B C D"_s},
        {&plain, std::nullopt, {0}, -1, u"A B C D"_s},
        {&plain, std::nullopt, {4}, 0, u"A B C D"_s},
        {&plain, std::nullopt, {}, 0, u"A B C D"_s},
        {&mixed, u"G"_s, {0}, 3, u"B X C A"_s},
        {&mixed, std::nullopt, {0}, 1, u"A X B C"_s},
    };
    for (const Case& c : cases) {
        PhraseList list = *c.list;
        list.moveItems(c.group, c.offsets, c.destination);
        EXPECT_EQ(ids(list.items), c.expected) << c.destination;
    }
}

TEST(PhraseListCodec, ReadsWholeListsOrNothing)
{
    struct Case {
        const char* json;
        QString expectedIds;
        qsizetype groups;
    };
    const Case cases[] = {
        {R"({"items":[{"id":"a","label":"x","text":"t","groupID":"g"}]})", u"a"_s, 0},
        {R"({"version":1,"items":[]})", QString(), 0},
        {R"({"version":2,"items":[{"id":"a","label":"x","text":"t","groupID":null}],"groups":null})",
            u"a"_s, 0},
        {R"({"items":[{"id":"a","label":"","text":"","extra":1}],"groups":[{"id":"g","name":"n","order":9223372036854775807}]})",
            u"a"_s, 1},
        // One bad phrase or group costs the whole list.
        {R"({"items":[{"id":"a","label":"x","text":"t"},{"id":"b","label":"y"}]})", QString(), 0},
        {R"({"items":[{"id":"a","label":"x","text":"t","groupID":3}]})", QString(), 0},
        {R"({"items":[],"groups":[{"id":"g","name":"n"}]})", QString(), 0},
        {R"({"items":[],"groups":[{"id":"g","name":"n","order":1.5}]})", QString(), 0},
        {R"({"items":[],"groups":[{"id":"g","name":"n","order":1e30}]})", QString(), 0},
        {R"({"items":[],"groups":{}})", QString(), 0},
        {R"({"version":"2","items":[{"id":"a","label":"x","text":"t"}]})", QString(), 0},
        {R"({"groups":[]})", QString(), 0},
        {R"([{"id":"a","label":"x","text":"t"}])", QString(), 0},
        {"not json", QString(), 0},
    };
    for (const Case& c : cases) {
        const PhraseList list = PhraseListCodec::decode(QByteArray(c.json));
        EXPECT_EQ(list.version, 2) << c.json;
        EXPECT_EQ(ids(list.items), c.expectedIds) << c.json;
        EXPECT_EQ(list.groups.size(), c.groups) << c.json;
        if (!list.items.isEmpty()) {
            EXPECT_EQ(list.items[0].groupID, std::nullopt) << c.json;
        }
    }
}

TEST(PhraseListCodec, WritesCompactJsonThatReadsBackEqual)
{
    const PhraseList list(2,
        {PhraseItem{u"a"_s, u"挨拶"_s, u"お疲れ様です{cursor}"_s, u"g"_s},
            PhraseItem{u"b"_s, u"b"_s, u"x"_s, std::nullopt}},
        {PhraseGroup{u"g"_s, u"仕事"_s, std::numeric_limits<qint64>::max()}});
    const QByteArray bytes = PhraseListCodec::encode(list);
    EXPECT_FALSE(bytes.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(object.value(u"version"_s), QJsonValue(2));
    EXPECT_FALSE(object.value(u"items"_s).toArray()[1].toObject().contains(u"groupID"_s));
    EXPECT_EQ(PhraseListCodec::decode(bytes), list);
    EXPECT_EQ(PhraseListCodec::encode(PhraseList()),
        QByteArray(R"({"groups":[],"items":[],"version":2})"));
}
