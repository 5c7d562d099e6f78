#include "Foundation/FileError.h"
#include "Storage/DataStore.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "support/ImmutableDirectory.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

HistoryRecord record(const QString& text, double duration, double elapsed, const QDateTime& date,
    std::optional<QString> mode = std::nullopt, std::optional<QString> audio = std::nullopt)
{
    HistoryRecord made;
    made.ts = DataStore::historyTimestamp(date);
    made.text = text;
    made.dur = duration;
    made.elapsed = elapsed;
    made.mode = std::move(mode);
    made.audio = std::move(audio);
    return made;
}

class DataStoreHistoryTest : public test::TempDataDir {
protected:
    DataStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<DataStore>(dir(), m_writer);
        return *m_store;
    }
    test::FakeRecordingAudioWriter& writer() { return *m_writer; }
    QDateTime at(int n) const { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(n); }
    void add(int n, std::optional<QString> audio = std::nullopt)
    {
        store().addHistory(record(
            QStringLiteral("text %1").arg(n), 1.0, 0.5, at(n), QStringLiteral("dictate"), audio));
    }
    QList<QByteArray> historyLines() const
    {
        QList<QByteArray> lines = readFile("history.jsonl").split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QStringList recordings() const
    {
        return QDir(path("recordings")).entryList(QDir::Files, QDir::Name);
    }

private:
    std::shared_ptr<test::FakeRecordingAudioWriter> m_writer
        = std::make_shared<test::FakeRecordingAudioWriter>();
    std::unique_ptr<DataStore> m_store;
};

TEST(HistoryRecordDecoding, RequiredAndOptionalMembers)
{
    struct Case {
        const char* line;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"ts":"t","dur":1,"elapsed":2,"text":"x"})", true},
        {R"({"ts":"t","dur":1,"text":"x"})", false},
        {R"({"ts":"t","dur":"1","elapsed":2,"text":"x"})", false},
        {R"({"ts":"t","dur":1,"elapsed":2,"text":"x","audio":null})", true},
        {R"({"ts":"t","dur":1,"elapsed":2,"text":"x","failed":"yes"})", false},
        {R"({"ts":"t","dur":1,"elapsed":2,"text":"x","mode":3})", false},
        {R"({"ts":"t","dur":1,"elapsed":2,"text":"x","extra":[1]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto record = HistoryRecord::fromJson(QJsonDocument::fromJson(c.line).object());
        EXPECT_EQ(record.has_value(), c.decodes);
    }
    const QJsonObject bare
        = QJsonDocument::fromJson(R"({"ts":"t","dur":1,"elapsed":2,"text":"x"})").object();
    EXPECT_EQ(HistoryRecord::fromJson(bare)->mode, QStringLiteral("dictate"));
    EXPECT_EQ(HistoryRecord::fromJson(bare, HistoryRecord::DecodingOptions{})->mode, std::nullopt);
    EXPECT_EQ(HistoryRecord::fromJson(bare, HistoryRecord::DecodingOptions{"light"})->mode,
        QStringLiteral("light"));
    EXPECT_EQ(HistoryRecord::fromJson(bare)->audio, std::nullopt);
}

TEST(HistoryRecordModes, CustomAndLearning)
{
    struct Case {
        std::optional<QString> mode;
        std::optional<bool> failed;
        bool custom;
        bool learns;
    };
    const Case cases[] = {
        {"custom1", {}, true, false},
        {"custom05", {}, true, false},
        {"custom+3", {}, true, false},
        {"custom", {}, false, true},
        {"custom6", {}, false, true},
        {"custom 3", {}, false, true},
        {"custom0", {}, false, true},
        {"verbatim", {}, false, false},
        {"light", {}, false, false},
        {"live", {}, false, false},
        {"dictate", true, false, false},
        {"dictate", false, false, true},
        {std::nullopt, {}, false, true},
        {"edit", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.value_or("(none)").toStdString());
        HistoryRecord record;
        record.mode = c.mode;
        record.failed = c.failed;
        EXPECT_EQ(record.isCustom(), c.custom);
        EXPECT_EQ(record.allowsExampleLearning(), c.learns);
    }
}

TEST_F(DataStoreHistoryTest, AppendsCompactLinesWithRoundedTimesAndOnlyPresentOptionals)
{
    store().addHistory(record("一", 1.25, 0.04, at(0)));
    HistoryRecord edited = record("二", 2.0, 1.0, at(1), QStringLiteral("edit"), "rec.m4a");
    edited.failed = false;
    edited.error = QStringLiteral("e");
    edited.original = QStringLiteral("元");
    store().addHistory(edited);
    const QList<QByteArray> lines = historyLines();
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.keys(), (QStringList{"dur", "elapsed", "text", "ts"}));
    EXPECT_EQ(first.value("dur").toDouble(), 1.3);
    EXPECT_EQ(first.value("elapsed").toDouble(), 0.0);
    EXPECT_EQ(first.value("ts").toString(), "2026-03-01 09:00:00");
    EXPECT_FALSE(lines[0].contains(' ') && lines[0].contains("\": "));
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second.value("failed"), QJsonValue(false));
    EXPECT_EQ(second.value("original").toString(), "元");

    const QList<HistoryRecord> loaded = store().loadHistory(300);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].text, "二"); // newest first
    EXPECT_EQ(loaded[1].mode, std::nullopt); // the application's store passes no default mode
}

// What a writer hands back is what the next load gives, so that a caller can show it
// without reading the file again.
TEST_F(DataStoreHistoryTest, AddAndReplaceReturnTheRecordAsTheHistoryReadsItBack)
{
    DataStore desktop(dir(), nullptr, nullptr, QStringLiteral("dictate"));
    const auto added = desktop.addHistory(record("一", 1.25, 0.04, at(0)));
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->mode, "dictate");
    EXPECT_EQ(added->dur, 1.3);
    EXPECT_EQ(*added, desktop.loadHistory(1).first());

    const auto replaced = desktop.replaceHistory(record("二", 2, 2, at(0)));
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->text, "二");
    EXPECT_EQ(*replaced, desktop.loadHistory(1).first());
    EXPECT_EQ(desktop.replaceHistory(record("三", 2, 2, at(1))), std::nullopt);

    // A record too long to be read back is stored all the same, but there is none to show.
    const QString longText(DataStore::maxHistoryLineBytes, QLatin1Char('a'));
    EXPECT_EQ(desktop.addHistory(record(longText, 1, 1, at(2))), std::nullopt);
    EXPECT_TRUE(readFile("history.jsonl").contains(longText.toUtf8()));
}

TEST_F(DataStoreHistoryTest, SkipsBadLinesAndKeepsTheRest)
{
    writeFile("history.jsonl",
        "\xEF\xBB\xBF{\"ts\":\"a\",\"dur\":1,\"elapsed\":1,\"text\":\"ok1\"}\r\n"
        "{\"ts\":\"b\",\"dur\":1,\"text\":\"no elapsed\"}\n"
        "{\"ts\":\"c\",\"dur\":1,\"elapsed\":1,\"text\":\"\x82\xa0 shift_jis\"}\n"
        "not json\n\n"
        "{\"ts\":\"d\",\"dur\":1,\"elapsed\":1,\"text\":\"ok2\"}\n");
    const QList<HistoryRecord> loaded = store().loadHistory(300);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].text, "ok2");
    EXPECT_EQ(loaded[1].text, "ok1");
    EXPECT_EQ(store().loadHistory(1).size(), 1);
}

TEST_F(DataStoreHistoryTest, TrimmingKeepsTheNewest300AndDeletesOnlyAcceptedDroppedRecordings)
{
    QDir().mkpath(path("recordings"));
    writeFile("recordings/oldest.m4a", "a");
    writeFile("x.m4a", "outside");
    add(0, QStringLiteral("oldest.m4a"));
    add(1, QStringLiteral("../x.m4a"));
    for (int n = 2; n < 300; ++n)
        add(n);
    EXPECT_EQ(historyLines().size(), 300);
    EXPECT_TRUE(exists("recordings/oldest.m4a"));

    add(300);
    EXPECT_EQ(historyLines().size(), 300);
    EXPECT_FALSE(exists("recordings/oldest.m4a"));
    add(301);
    EXPECT_TRUE(exists("x.m4a"));
    const QList<HistoryRecord> loaded = store().loadHistory(300);
    EXPECT_EQ(loaded.first().text, "text 301");
    EXPECT_EQ(loaded.last().text, "text 2");
}

// A line the history cannot read costs the limit nothing, and no rewrite drops it: it may
// be the only trace of its recording.
TEST_F(DataStoreHistoryTest, RewritesKeepEveryLineTheyCannotReadAndTheRecordingItNames)
{
    const QByteArray head = R"({"ts":"2026-03-01 08:00:00",)";
    struct Case {
        const char* name;
        QByteArray line;
    };
    const Case cases[] = {
        {"a member of the wrong type",
            head + R"("dur":"1.0","elapsed":1,"text":"x","audio":"rec_odd.m4a"})"},
        {"torn by a crash", head + R"("audio":"rec_odd.m4a","te)"},
        {"not UTF-8",
            head + "\"dur\":1,\"elapsed\":1,\"text\":\"\x82\xa0\",\"audio\":\"rec_odd.m4a\"}"},
        // A well-formed record, but far longer than any the program writes: never parsed.
        {"longer than a line may be",
            head + R"("dur":1,"elapsed":1,"audio":"rec_odd.m4a","text":")"
                + QByteArray(DataStore::maxHistoryLineBytes, 'a') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("history.jsonl"));
        writeFile("recordings/rec_odd.m4a", "odd");
        writeFile("recordings/rec_0.m4a", "0");
        QByteArray bytes = c.line + '\n';
        for (int n = 0; n < DataStore::historyLimit; ++n) {
            const auto audio = n == 0 ? std::optional<QString>("rec_0.m4a") : std::nullopt;
            bytes += record(QStringLiteral("text %1").arg(n), 1, 1, at(n), "dictate", audio)
                         .toJsonLine()
                + '\n';
        }
        writeFile("history.jsonl", bytes);

        add(300); // trims the oldest record
        store().updateHistory(DataStore::historyTimestamp(at(5)), QStringLiteral("更新"));
        store().replaceHistory(record("置換", 1, 1, at(6)));
        store().cleanupOrphanedRecordings();

        const QList<QByteArray> lines = historyLines();
        ASSERT_EQ(lines.size(), 301);
        EXPECT_TRUE(lines.first() == c.line);
        const QList<HistoryRecord> shown = store().loadHistory(1000);
        ASSERT_EQ(shown.size(), 300);
        EXPECT_EQ(shown.first().text, "text 300");
        EXPECT_EQ(shown.last().text, "text 1");
        EXPECT_EQ(shown[295].text, "更新");
        EXPECT_EQ(shown[294].text, "置換");
        EXPECT_EQ(recordings(), QStringList{"rec_odd.m4a"});
    }
}

TEST_F(DataStoreHistoryTest, FailedTrimKeepsTheAppendedRecordAndItsRecordings)
{
    writeFile("recordings/oldest.m4a", "a");
    add(0, QStringLiteral("oldest.m4a"));
    for (int n = 1; n < 300; ++n)
        add(n);
    writeFile("vocapel.log", "");
    {
        test::ImmutableDirectory frozen(dir());
        if (!frozen.active())
            GTEST_SKIP() << "cannot make the data directory immutable here";
        EXPECT_NO_THROW(add(300));
    }
    EXPECT_EQ(historyLines().size(), 301);
    EXPECT_TRUE(exists("recordings/oldest.m4a"));
    EXPECT_TRUE(readFile("vocapel.log").contains("history trim FAILED: "));

    add(301); // the next append trims
    EXPECT_EQ(historyLines().size(), 300);
    EXPECT_FALSE(exists("recordings/oldest.m4a"));
}

TEST_F(DataStoreHistoryTest, UpdateAndReplaceChangeEveryMatchAndNeverCreateTheFile)
{
    store().updateHistory("2026-03-01 09:00:00", "x");
    store().replaceHistory(HistoryRecord{"2026-03-01 09:00:00", 1, 1, "y"});
    EXPECT_FALSE(exists("history.jsonl"));

    add(0);
    add(0);
    add(1);
    store().updateHistory("2026-03-01 09:00:00", "更新");
    QList<HistoryRecord> loaded = store().loadHistory(300);
    EXPECT_EQ(loaded[2].text, "更新");
    EXPECT_EQ(loaded[1].text, "更新");
    EXPECT_EQ(loaded[0].text, "text 1");

    HistoryRecord replacement{"2026-03-01 09:00:00", 9, 9, "置換"};
    replacement.failed = true;
    store().replaceHistory(replacement);
    loaded = store().loadHistory(300);
    EXPECT_EQ(loaded[2], replacement);
    EXPECT_EQ(loaded[1], replacement);
    store().replaceHistory(HistoryRecord{"nothing matches", 1, 1, "z"});
    EXPECT_EQ(store().loadHistory(300).size(), 3);
}

TEST_F(DataStoreHistoryTest, RewritesRefuseAHistoryThatCannotBeRead)
{
    if (!test::fileModesAreEnforced())
        GTEST_SKIP() << "file modes are not enforced for this user";
    add(0);
    const QByteArray before = readFile("history.jsonl");
    QFile::setPermissions(path("history.jsonl"), QFileDevice::Permissions());
    EXPECT_THROW(store().updateHistory("2026-03-01 09:00:00", "x"), FileError);
    EXPECT_THROW(
        store().replaceHistory(HistoryRecord{"2026-03-01 09:00:00", 1, 1, "y"}), FileError);
    QFile::setPermissions(path("history.jsonl"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile("history.jsonl"), before);
}

TEST_F(DataStoreHistoryTest, RecordingNamesFollowTheTimestampAndAvoidTakenNames)
{
    const QString ts = DataStore::historyTimestamp(QDateTime(QDate(2026, 3, 1), QTime(9, 3, 7)));
    EXPECT_EQ(store().saveRecording("WAV", ts), "rec_2026-03-01_09-03-07.m4a");
    EXPECT_EQ(store().saveRecording("WAV", ts), "rec_2026-03-01_09-03-07_2.m4a");
    EXPECT_EQ(
        store().saveRecording("WAV", ts, QByteArray("given")), "rec_2026-03-01_09-03-07_3.m4a");
    EXPECT_EQ(readFile("recordings/rec_2026-03-01_09-03-07.m4a"), QByteArray("M4A:WAV"));
    EXPECT_EQ(readFile("recordings/rec_2026-03-01_09-03-07_3.m4a"), QByteArray("given"));

    writer().fail = true;
    EXPECT_EQ(store().saveRecording("WAV", ts), "rec_2026-03-01_09-03-07.wav");
    EXPECT_FALSE(exists("recordings/rec_2026-03-01_09-03-07_4.m4a"));
    EXPECT_EQ(readFile("recordings/rec_2026-03-01_09-03-07.wav"), QByteArray("WAV"));
}

TEST_F(DataStoreHistoryTest, OnlyPlainAudioNamesReachTheRecordingsFolder)
{
    writeFile("recordings/a.M4A", "upper");
    writeFile("secret.wav", "outside");
    struct Case {
        QString name;
        bool accepted;
    };
    const Case cases[] = {
        {"a.M4A", true},
        {"b.wav", true},
        {"", false},
        {"../secret.wav", false},
        {"sub/a.m4a", false},
        {"a.mp3", false},
        {"..", false},
        {"m4a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(store().recordingURL(c.name).has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(store().recordingExists(c.name));
            try {
                store().recordingData(c.name);
                ADD_FAILURE() << "expected no-such-file";
            } catch (const FileError& error) {
                EXPECT_EQ(error.kind(), FileError::Kind::noSuchFile);
            }
            store().deleteRecording(c.name);
        }
    }
    EXPECT_TRUE(store().recordingExists("a.M4A"));
    EXPECT_EQ(store().recordingData("a.M4A"), QByteArray("upper"));
    EXPECT_TRUE(exists("secret.wav"));
    store().deleteRecording("a.M4A");
    store().deleteRecording("missing.m4a");
    EXPECT_FALSE(exists("recordings/a.M4A"));
}

TEST_F(DataStoreHistoryTest, CleanupRemovesOnlyUnnamedAudioFiles)
{
    writeFile("recordings/kept.m4a", "k");
    writeFile("recordings/orphan.m4a", "o");
    writeFile("recordings/X.WAV", "w");
    writeFile("recordings/song.mp3", "m");
    QDir().mkpath(path("recordings/folder.m4a"));
    add(0, QStringLiteral("kept.m4a"));
    store().cleanupOrphanedRecordings();
    EXPECT_EQ(recordings(), (QStringList{"kept.m4a", "song.mp3"}));
    EXPECT_TRUE(QFileInfo(path("recordings/folder.m4a")).isDir());
}

TEST_F(DataStoreHistoryTest, CleanupKeepsRecordingsNamedByLinesTheHistoryCannotDecode)
{
    writeFile("recordings/a.m4a", "a");
    writeFile("recordings/b.m4a", "b");
    // A line with a byte that is not UTF-8 still names its recording.
    writeFile("history.jsonl",
        "{\"ts\":\"t\",\"dur\":1,\"elapsed\":1,\"text\":\"\x82\xa0\",\"audio\":\"a.m4a\"}\n"
        "{\"ts\":\"u\",\"dur\":1,\"elapsed\":1,\"text\":\"ok\",\"audio\":\"b.m4a\"}\n");
    store().cleanupOrphanedRecordings();
    EXPECT_EQ(recordings(), (QStringList{"a.m4a", "b.m4a"}));
}

TEST_F(DataStoreHistoryTest, AppendAfterALastLineWithoutItsBreakKeepsBothRecords)
{
    const QByteArray record
        = R"({"ts":"2026-03-01 08:00:00","dur":1,"elapsed":1,"text":"手で編集"})";
    struct Case {
        const char* name;
        QByteArray before;
        QStringList texts; // newest first
    };
    const Case cases[] = {
        {"well-formed last line", record, {"text 0", "手で編集"}},
        {"torn last line", record + "\n{\"ts\":\"2026-03-01 08:", {"text 0", "手で編集"}},
        {"last line ends with CR", record + "\r", {"text 0", "手で編集"}},
        {"a file of one stray byte", "+", {"text 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("history.jsonl", c.before);
        add(0);
        QStringList texts;
        for (const HistoryRecord& loaded : store().loadHistory(300))
            texts.append(loaded.text);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(DataStoreHistoryTest, CleanupReadsTheHistoryLinesExactlyAsTheHistoryDoes)
{
    auto line = [](const char* ts, const char* audio) {
        return QByteArray(R"({"ts":")") + ts + R"(","dur":1,"elapsed":1,"text":"t","audio":")"
            + audio + "\"}";
    };
    struct Case {
        const char* name;
        QByteArray separator;
    };
    const Case cases[] = {
        {"LF", "\n"},
        {"CR", "\r"},
        {"CR LF", "\r\n"},
        {"U+2028", "\xE2\x80\xA8"},
        {"U+0085", "\xC2\x85"},
        {"form feed", "\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("recordings/a.m4a", "a");
        writeFile("recordings/b.wav", "b");
        writeFile("recordings/c.m4a", "c");
        writeFile("recordings/orphan.m4a", "o");
        // The last line was torn by a crash; the file it names is still kept.
        writeFile("history.jsonl",
            line("2026-03-01 09:00:00", "a.m4a") + c.separator
                + line("2026-03-01 09:00:01", "b.wav") + c.separator
                + R"({"ts":"2026-03-01 09:00:02","audio":"c.m4a","te)");
        const QList<HistoryRecord> shown = store().loadHistory(300);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].audio, "b.wav");
        EXPECT_EQ(shown[1].audio, "a.m4a");
        store().cleanupOrphanedRecordings();
        EXPECT_EQ(recordings(), (QStringList{"a.m4a", "b.wav", "c.m4a"}));
    }
}

TEST_F(DataStoreHistoryTest, CleanupRemovesNothingWhileTheHistoryIsUnreadable)
{
    if (!test::fileModesAreEnforced())
        GTEST_SKIP() << "file modes are not enforced for this user";
    writeFile("recordings/a.m4a", "a");
    add(0, QStringLiteral("a.m4a"));
    QFile::setPermissions(path("history.jsonl"), QFileDevice::Permissions());
    store().cleanupOrphanedRecordings();
    QFile::setPermissions(path("history.jsonl"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(recordings(), QStringList{"a.m4a"});
}

} // namespace

#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/WavEncoder.h"
#include "support/ExternalTool.h"

#include <QJsonArray>
#include <cmath>
#include <vector>

namespace {

TEST_F(DataStoreHistoryTest, KeptRecordingWithTheRealWriterIsAacAt16kHzMono)
{
    const auto ffprobe = test::findTool(QStringLiteral("ffprobe"));
    if (!ffprobe)
        GTEST_SKIP() << "ffprobe is not installed";
    std::vector<qint16> samples(32000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(8000 * std::sin(2 * M_PI * 440 * double(i) / 16000));
    const QByteArray wav = WavEncoder::encode(samples, 16000, 1);

    DataStore real(dir(), std::make_shared<M4ARecordingWriter>());
    const QString name = real.saveRecording(wav, QStringLiteral("2026-03-01 09:00:00"));
    ASSERT_EQ(name, QStringLiteral("rec_2026-03-01_09-00-00.m4a"));
    const test::ToolRun probe = test::runTool(*ffprobe,
        {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels", "-of", "json",
            path("recordings/" + name)});
    ASSERT_EQ(probe.exitCode, 0) << probe.standardError.toStdString();
    const QJsonObject stream = QJsonDocument::fromJson(probe.standardOutput)
                                   .object()
                                   .value("streams")
                                   .toArray()
                                   .at(0)
                                   .toObject();
    EXPECT_EQ(stream.value("codec_name").toString(), "aac");
    EXPECT_EQ(stream.value("sample_rate").toString(), "16000");
    EXPECT_EQ(stream.value("channels").toInt(), 1);
}

} // namespace
