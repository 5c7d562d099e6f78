#include "History/DiffLearner.h"
#include "History/History.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;

namespace {

const QString noCorrection
    = QStringLiteral("修正が見つかりませんでした。\n下のボックスで文章を直してから押してください");
const QString dictionaryQuestionHead = QStringLiteral("この単語の直しを辞書に登録しますか？\n\n");
const QString dictionaryQuestionTail
    = QStringLiteral("\n\n（誤認識例として登録され、次の入力から強制修正されます）");
const QString exampleQuestion = QStringLiteral(
    "書き方の直しが大きいので、整形の見本にも追加しますか？\n（次の入力から、似た話し方を"
    "この形に整えるようになります）");

// An entry as one comparable line: "surface,reading,wrong|wrong".
QStringList lines(const QList<DictionaryEntry>& entries)
{
    QStringList result;
    for (const DictionaryEntry& entry : entries)
        result.append(entry.surface + u',' + entry.reading + u',' + entry.wrongs.join(u'|'));
    return result;
}

DictionaryEntry entry(const QString& surface, const QString& reading, const QStringList& wrongs)
{
    return DictionaryEntry{DictionaryEntry::newID(), surface, reading, wrongs};
}

class AppStateDictionary : public ::testing::Test {
protected:
    AppStateDictionary()
    {
        rig.makeQuiet();
        QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
            [this](const QString& text) { infos.append(text); });
        QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
            [this](const QString& text) { errors.append(text); });
    }

    AppState& state() { return rig.state(); }
    DataStore& store() { return *rig.store; }
    QString path(const QString& name) const { return QDir(rig.dir.path()).filePath(name); }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A folder where the file should be: every read and write of it fails, even for root.
    void blockFile(const QString& name) const
    {
        QFile::remove(path(name));
        ASSERT_TRUE(QDir(rig.dir.path()).mkdir(name));
    }

    HistoryRecord storedRecord(const QString& text, std::optional<QString> mode = std::nullopt)
    {
        HistoryRecord record;
        record.ts = QStringLiteral("2026-03-01 10:00:%1").arg(++m_records, 2, 10, QLatin1Char('0'));
        record.dur = 3;
        record.text = text;
        record.mode = std::move(mode);
        store().addHistory(record);
        return store().loadHistory(DataStore::historyLimit).constFirst();
    }

    // Answers the next questions in order: true for "はい".
    void answer(const QList<bool>& yes)
    {
        for (bool value : yes)
            rig.alerts->responses.append(AlertResponse{value ? 0 : 1, {}, false});
    }
    QStringList questions() const
    {
        QStringList result;
        for (const AlertRequest& request : rig.alerts->requests)
            result.append(request.informativeText);
        return result;
    }

    AppStateRig rig;
    QStringList infos;
    QStringList errors;

private:
    int m_records = 0;
};

// ---- Adding, replacing and deleting entries ----

TEST_F(AppStateDictionary, UpsertTrimsSplitsAndMovesTheEntryToTheEnd)
{
    store().saveDictionary({entry(QStringLiteral("東京タワー"), QStringLiteral("古い"), {}),
        entry(QStringLiteral("議事録"), QStringLiteral("ぎじろく"), {}),
        entry(QStringLiteral("東京タワー"), QString(), {QStringLiteral("とーきょー")})});
    state().history().refreshDictionary();

    EXPECT_TRUE(state().history().upsertDictionary(QStringLiteral(" 東京タワー\u3000"),
        QStringLiteral(" とうきょうたわー "), QStringLiteral(" とうきょうたわー | |東京たわー |")));

    const QStringList expected{QStringLiteral("議事録,ぎじろく,"),
        QStringLiteral("東京タワー,とうきょうたわー,とうきょうたわー|東京たわー")};
    EXPECT_EQ(lines(store().loadDictionary()), expected);
    EXPECT_EQ(lines(state().history().dictionary()), expected);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(AppStateDictionary, BlankSurfaceIsRefusedSilentlyAndTouchesNoFile)
{
    for (const QString& blank : {QString(), QStringLiteral(" \u3000\n")}) {
        EXPECT_FALSE(
            state().history().upsertDictionary(blank, QStringLiteral("よみ"), QStringLiteral("x")));
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dictionary.txt"))));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
}

struct FieldCase {
    const char* name;
    QString surface;
    QString reading;
    QString wrongs;
    bool stored;
};

void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpsertFields : public AppStateDictionary, public ::testing::WithParamInterface<FieldCase> { };

// What the file cannot hold is refused with a notice instead of being stored as something
// else; everything stored reads back exactly.
TEST_P(UpsertFields, StoresOnlyWhatReadsBackTheSame)
{
    const FieldCase& c = GetParam();
    store().saveDictionary({entry(QStringLiteral("議事録"), QString(), {})});
    const QByteArray before = fileBytes(QStringLiteral("dictionary.txt"));

    const bool stored = state().history().upsertDictionary(c.surface, c.reading, c.wrongs);

    EXPECT_EQ(stored, c.stored);
    if (c.stored) {
        const QList<DictionaryEntry> read = store().loadDictionary();
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read.last().surface, c.surface);
        EXPECT_EQ(read.last().reading, c.reading);
        EXPECT_EQ(read.last().wrongs.join(u'|'), c.wrongs);
        EXPECT_TRUE(errors.isEmpty());
    } else {
        EXPECT_EQ(fileBytes(QStringLiteral("dictionary.txt")), before);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_FALSE(errors.first().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(AppStateDictionary, UpsertFields,
    ::testing::Values(FieldCase{"plain", "iPhone", "あいふぉん", "アイフォン|アイホン", true},
        FieldCase{"hashInside", "C#", "しーしゃーぷ", "シーシャープ", true},
        FieldCase{"pipeInSurface", "A|B", "", "", true},
        FieldCase{"commaInSurface", "A,B", "", "", false},
        FieldCase{"commaInReading", "東京", "とう,きょう", "", false},
        FieldCase{"commaInWrongs", "東京", "", "とーきょー,東響", false},
        FieldCase{"lineFeedInside", QStringLiteral("東\n京"), "", "", false},
        FieldCase{"carriageReturnInReading", "東京", QStringLiteral("とう\rきょう"), "", false},
        FieldCase{"lineSeparatorInWrongs", "東京", "", QStringLiteral("東\u2028京"), false},
        FieldCase{"nextLineInSurface", QStringLiteral("東\u0085京"), "", "", false},
        FieldCase{"hashFirst", "#タグ", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateDictionary, FailedSaveIsShownAndKeepsThePublishedDictionary)
{
    store().saveDictionary({entry(QStringLiteral("議事録"), QString(), {})});
    state().history().refreshDictionary();
    const QStringList published = lines(state().history().dictionary());
    ImmutableDirectory frozen(rig.dir.path());
    if (!frozen.active())
        GTEST_SKIP() << "cannot make the data directory immutable here";

    EXPECT_FALSE(state().history().upsertDictionary(QStringLiteral("東京"), QString(), QString()));
    state().history().deleteDictionary(QStringLiteral("議事録"));

    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(lines(state().history().dictionary()), published);
    EXPECT_EQ(lines(store().loadDictionary()), published);
}

TEST_F(AppStateDictionary, UnreadableDictionaryIsNeverReplaced)
{
    writeFile(QStringLiteral("dictionary.txt"), QByteArray("\xff\xfe\xfd broken,", 10));

    EXPECT_FALSE(state().history().upsertDictionary(QStringLiteral("東京"), QString(), QString()));
    state().history().deleteDictionary(QStringLiteral("東京"));

    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(fileBytes(QStringLiteral("dictionary.txt")), QByteArray("\xff\xfe\xfd broken,", 10));
}

TEST_F(AppStateDictionary, DeleteRemovesEveryEntryOfTheSurfaceAndAlwaysRewrites)
{
    writeFile(QStringLiteral("dictionary.txt"),
        QStringLiteral("東京 , とうきょう\n議事録\n東京,,とーきょー\n").toUtf8());

    state().history().deleteDictionary(QStringLiteral("存在しない"));
    // Rewritten in the store's own form although nothing matched.
    EXPECT_FALSE(fileBytes(QStringLiteral("dictionary.txt")).contains("東京 , "));
    EXPECT_EQ(lines(state().history().dictionary()),
        (QStringList{QStringLiteral("東京,とうきょう,"), QStringLiteral("議事録,,"),
            QStringLiteral("東京,,とーきょー")}));

    // Compared as given: a surface with spaces matches nothing.
    state().history().deleteDictionary(QStringLiteral(" 東京"));
    EXPECT_EQ(state().history().dictionary().size(), 3);
    state().history().deleteDictionary(QStringLiteral("東京"));
    EXPECT_EQ(lines(store().loadDictionary()), QStringList{QStringLiteral("議事録,,")});
    EXPECT_EQ(lines(state().history().dictionary()), QStringList{QStringLiteral("議事録,,")});
    EXPECT_TRUE(errors.isEmpty());
}

// ---- Copying ----

TEST_F(AppStateDictionary, CopyPutsTheTextOfASuccessfulRecordOnly)
{
    HistoryRecord record;
    record.text = QStringLiteral("今日の議事録です");
    EXPECT_CALL(*rig.paster, copy(QStringLiteral("今日の議事録です"))).Times(1);
    state().history().copyHistory(record);

    record.failed = true;
    record.error = QStringLiteral("通信エラー");
    state().history().copyHistory(record);
    ::testing::Mock::VerifyAndClearExpectations(rig.paster.get());

    record.failed = false;
    EXPECT_CALL(*rig.paster, copy(QStringLiteral("今日の議事録です"))).Times(1);
    state().history().copyHistory(record);
}

// ---- Learning from a correction: what the user is told before anything is learned ----

TEST_F(AppStateDictionary, LearningNeedsASuccessfulRecordAndARealCorrection)
{
    state().history().learnFromCorrection(std::nullopt, QStringLiteral("何か"));
    EXPECT_EQ(infos, QStringList{QStringLiteral("先に履歴から1件選んでください")});

    HistoryRecord failed;
    failed.ts = QStringLiteral("2026-03-01 09:00:00");
    failed.text = QStringLiteral("元の文");
    failed.failed = true;
    state().history().learnFromCorrection(failed, QStringLiteral("直した文"));
    EXPECT_EQ(infos.size(), 1);

    const HistoryRecord record = storedRecord(QStringLiteral("会議の内容です"));
    for (const QString& same : {QStringLiteral("  会議の内容です\n"), QStringLiteral(" \n ")}) {
        infos.clear();
        state().history().learnFromCorrection(record, same);
        EXPECT_EQ(infos, QStringList{noCorrection});
    }
    EXPECT_TRUE(rig.alerts->requests.isEmpty());
    EXPECT_EQ(store().loadHistory(DataStore::historyLimit).constFirst().text,
        QStringLiteral("会議の内容です"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dictionary.txt"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("examples.txt"))));
}

// ---- Learning from a correction: the whole flow ----

struct LearnCase {
    const char* name;
    QString original;
    QString corrected;
    std::optional<QString> mode;
    QList<DictionaryEntry> dictionaryBefore;
    QList<bool> answers;
    // The pair lines of the dictionary question; empty when it is not asked.
    QStringList pairLines;
    bool asksExample;
    QStringList dictionaryAfter;
    bool learnsExample;
    QString notice;
};

void PrintTo(const LearnCase& c, std::ostream* out)
{
    *out << c.name;
}

class LearnFromCorrection : public AppStateDictionary,
                            public ::testing::WithParamInterface<LearnCase> { };

TEST_P(LearnFromCorrection, AsksLearnsStoresAndTells)
{
    const LearnCase& c = GetParam();
    store().saveDictionary(c.dictionaryBefore);
    const HistoryRecord record = storedRecord(c.original, c.mode);
    answer(c.answers);

    state().history().learnFromCorrection(
        record, QStringLiteral("\n") + c.corrected + QStringLiteral(" "));
    rig.alerts->answerAll();

    QStringList expectedQuestions;
    if (!c.pairLines.isEmpty())
        expectedQuestions.append(
            dictionaryQuestionHead + c.pairLines.join(u'\n') + dictionaryQuestionTail);
    if (c.asksExample)
        expectedQuestions.append(exampleQuestion);
    EXPECT_EQ(questions(), expectedQuestions);
    for (const AlertRequest& request : rig.alerts->requests) {
        EXPECT_EQ(request.messageText, QStringLiteral("ボカペル"));
        EXPECT_EQ(request.buttons, (QStringList{QStringLiteral("はい"), QStringLiteral("いいえ")}));
    }
    EXPECT_EQ(lines(store().loadDictionary()), c.dictionaryAfter);
    EXPECT_EQ(lines(state().history().dictionary()), c.dictionaryAfter);
    const QString examples = QString::fromUtf8(fileBytes(QStringLiteral("examples.txt")));
    EXPECT_EQ(examples.contains(c.corrected), c.learnsExample) << examples.toStdString();
    if (c.learnsExample) {
        EXPECT_TRUE(examples.contains(c.original));
    }
    // The trimmed correction replaces the record's text, in the file and the state.
    EXPECT_EQ(store().loadHistory(DataStore::historyLimit).constFirst().text, c.corrected);
    ASSERT_FALSE(state().history().history().isEmpty());
    EXPECT_EQ(state().history().history().constFirst().text, c.corrected);
    EXPECT_EQ(infos, QStringList{c.notice});
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AppStateDictionary, LearnFromCorrection,
    ::testing::Values(
        // Two corrections and a rewrite big enough for an example.
        LearnCase{"twoPairsAndExample", "東京特許局。きょうはかいぎです",
            "東京特許許可局。きょうは会議です", std::nullopt, {entry("議事録", "ぎじろく", {})},
            {true, true}, {"　「東京特許局」→「東京特許許可局」", "　「かいぎ」→「会議」"}, true,
            {"議事録,ぎじろく,", "東京特許許可局,,東京特許局", "会議,,かいぎ"}, true,
            "修正を保存し、辞書 2件と整形見本に学習しました"},
        LearnCase{"dictionaryOnly", "東京特許局。きょうはかいぎです",
            "東京特許許可局。きょうは会議です", std::nullopt, {}, {true, false},
            {"　「東京特許局」→「東京特許許可局」", "　「かいぎ」→「会議」"}, true,
            {"東京特許許可局,,東京特許局", "会議,,かいぎ"}, false,
            "修正を保存し、辞書 2件に学習しました"},
        LearnCase{"exampleOnly", "東京特許局。きょうはかいぎです",
            "東京特許許可局。きょうは会議です", std::nullopt, {}, {false, true},
            {"　「東京特許局」→「東京特許許可局」", "　「かいぎ」→「会議」"}, true, {}, true,
            "修正を保存し、整形見本に学習しました"},
        // A small change: declined, no example question, only the history changes.
        LearnCase{"declinedSmallChange", "これは東京特許局の資料をまとめたものです",
            "これは東京特許許可局の資料をまとめたものです", std::nullopt, {}, {false},
            {"　「東京特許局」→「東京特許許可局」"}, false, {}, false, "修正を保存しました"},
        // The entry already knows the form: saved unchanged, still counted.
        LearnCase{"alreadyKnown", "これは東京特許局の資料をまとめたものです",
            "これは東京特許許可局の資料をまとめたものです", std::nullopt,
            {entry("東京特許許可局", "とうきょうとっきょきょかきょく", {"東京特許局"})}, {true},
            {"　「東京特許局」→「東京特許許可局」"}, false,
            {"東京特許許可局,とうきょうとっきょきょかきょく,東京特許局"}, false,
            "修正を保存し、辞書 1件に学習しました"},
        // A known surface gains the new form after its old ones.
        LearnCase{"knownSurfaceNewForm", "これは東京特許局の資料をまとめたものです",
            "これは東京特許許可局の資料をまとめたものです", std::nullopt,
            {entry("東京特許許可局", "", {"特許許可局"})}, {true},
            {"　「東京特許局」→「東京特許許可局」"}, false,
            {"東京特許許可局,,特許許可局|東京特許局"}, false,
            "修正を保存し、辞書 1件に学習しました"},
        // Verbatim records never teach examples, however big the change.
        LearnCase{"verbatimBigChange", "東京特許局。きょうはかいぎです",
            "東京特許許可局。きょうは会議です", QStringLiteral("verbatim"), {}, {false},
            {"　「東京特許局」→「東京特許許可局」", "　「かいぎ」→「会議」"}, false, {}, false,
            "修正を保存しました"},
        // Pairs the dictionary file cannot hold ("|" or "," in the misheard form) are
        // not offered.
        LearnCase{"pipeInForm", "型番はAB|CDです", "型番はABCDです", std::nullopt, {}, {}, {},
            false, {}, false, "修正を保存しました"},
        LearnCase{"commaInForm", "AB,CDです", "ABCDです", std::nullopt, {}, {}, {}, false, {},
            false, "修正を保存しました"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two cases above must really find those pairs, or they would show nothing.
TEST_F(AppStateDictionary, PairsWithFieldSeparatorsAreFoundBeforeTheyAreDropped)
{
    EXPECT_EQ(DiffLearner::extractPairs(
                  QStringLiteral("型番はAB|CDです"), QStringLiteral("型番はABCDです")),
        (QList<LearnedPair>{{QStringLiteral("AB|CD"), QStringLiteral("ABCD")}}));
    EXPECT_EQ(DiffLearner::extractPairs(QStringLiteral("AB,CDです"), QStringLiteral("ABCDです")),
        (QList<LearnedPair>{{QStringLiteral("AB,CD"), QStringLiteral("ABCD")}}));
}

// Nothing waits for the user: each step runs only once its question has been answered.
TEST_F(AppStateDictionary, LearningGoesOnInEachAnswersHandler)
{
    const HistoryRecord record = storedRecord(QStringLiteral("東京特許局。きょうはかいぎです"));
    const QString corrected = QStringLiteral("東京特許許可局。きょうは会議です");
    answer({true, true});

    state().history().learnFromCorrection(record, corrected);

    ASSERT_EQ(rig.alerts->openCount(), 1);
    EXPECT_TRUE(questions().constFirst().startsWith(dictionaryQuestionHead));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dictionary.txt"))));
    EXPECT_EQ(store().loadHistory(DataStore::historyLimit).constFirst().text, record.text);

    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(lines(store().loadDictionary()).size(), 2);
    ASSERT_EQ(rig.alerts->openCount(), 1);
    EXPECT_EQ(questions().constLast(), exampleQuestion);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("examples.txt"))));
    EXPECT_EQ(store().loadHistory(DataStore::historyLimit).constFirst().text, record.text);
    EXPECT_TRUE(infos.isEmpty());

    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(rig.alerts->openCount(), 0);
    EXPECT_TRUE(fileBytes(QStringLiteral("examples.txt")).contains("会議"));
    EXPECT_EQ(store().loadHistory(DataStore::historyLimit).constFirst().text, corrected);
    EXPECT_EQ(state().history().history().constFirst().text, corrected);
    EXPECT_EQ(infos, QStringList{QStringLiteral("修正を保存し、辞書 2件と整形見本に学習しました")});
}

TEST_F(AppStateDictionary, AnAnswerAfterTheStateIsGoneLearnsNothing)
{
    const HistoryRecord record = storedRecord(QStringLiteral("東京特許局。きょうはかいぎです"));
    const QByteArray history = fileBytes(QStringLiteral("history.jsonl"));
    answer({true, true});
    state().history().learnFromCorrection(
        record, QStringLiteral("東京特許許可局。きょうは会議です"));
    ASSERT_EQ(rig.alerts->openCount(), 1);

    rig.destroy();
    rig.alerts->answerAll();

    EXPECT_EQ(rig.alerts->requests.size(), 1) << "no second question";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dictionary.txt"))));
    EXPECT_EQ(fileBytes(QStringLiteral("history.jsonl")), history);
}

struct BlockedCase {
    const char* name;
    const char* blockedFile;
    QList<bool> answers;
    // What was written before the failure.
    bool dictionaryWritten;
    bool exampleWritten;
};

void PrintTo(const BlockedCase& c, std::ostream* out)
{
    *out << c.name;
}

class LearnWriteFailure : public AppStateDictionary,
                          public ::testing::WithParamInterface<BlockedCase> { };

// A write that fails stops the flow where it failed: the later files are untouched, the
// history keeps its text, and only the error is shown.
TEST_P(LearnWriteFailure, StopsAtTheFailedWrite)
{
    const BlockedCase& c = GetParam();
    const HistoryRecord record = storedRecord(QStringLiteral("東京特許局。きょうはかいぎです"));
    const QByteArray history = fileBytes(QStringLiteral("history.jsonl"));
    blockFile(QString::fromUtf8(c.blockedFile));
    answer(c.answers);

    state().history().learnFromCorrection(
        record, QStringLiteral("東京特許許可局。きょうは会議です"));
    rig.alerts->answerAll();

    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_EQ(lines(store().loadDictionary()).size(), c.dictionaryWritten ? 2 : 0);
    EXPECT_EQ(fileBytes(QStringLiteral("examples.txt")).contains("会議"), c.exampleWritten);
    if (QString::fromUtf8(c.blockedFile) != QStringLiteral("history.jsonl")) {
        EXPECT_EQ(fileBytes(QStringLiteral("history.jsonl")), history);
    }
}

INSTANTIATE_TEST_SUITE_P(AppStateDictionary, LearnWriteFailure,
    ::testing::Values(BlockedCase{"dictionary", "dictionary.txt", {true, true}, false, false},
        BlockedCase{"examples", "examples.txt", {true, true}, true, false},
        BlockedCase{"history", "history.jsonl", {true, true}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
