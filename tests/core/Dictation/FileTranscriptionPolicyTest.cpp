#include "Dictation/FileTranscriptionPolicy.h"
#include "Audio/AudioFileFormat.h"
#include "Dictation/FileTranscriptionMessages.h"
#include "Dictation/FileTranscriptionMode.h"
#include "Dictation/PromptBuilder.h"
#include "Settings/AppConfig.h"
#include "Settings/CustomPromptConfig.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(FileTranscriptionModeTest, SixOptionsWithTheirIdsTitlesAndHistoryModes)
{
    struct Row {
        const char* id;
        const char* title;
        std::optional<QString> historyMode;
    };
    const Row rows[] = {
        {"standard", "標準", std::nullopt},
        {"custom1", "カスタム1", QStringLiteral("custom1")},
        {"custom2", "カスタム2", QStringLiteral("custom2")},
        {"custom3", "カスタム3", QStringLiteral("custom3")},
        {"custom4", "カスタム4", QStringLiteral("custom4")},
        {"custom5", "カスタム5", QStringLiteral("custom5")},
    };
    const QList<FileTranscriptionMode> options = FileTranscriptionMode::allOptions();
    ASSERT_EQ(options.size(), 6);
    EXPECT_EQ(options.first(), FileTranscriptionMode::standard());
    for (qsizetype i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(options[i].id(), QString::fromUtf8(rows[i].id));
        EXPECT_EQ(options[i].title(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(options[i].historyMode(), rows[i].historyMode);
        if (i > 0)
            EXPECT_EQ(options[i], FileTranscriptionMode::custom(int(i - 1)));
    }
    EXPECT_NE(FileTranscriptionMode::custom(0), FileTranscriptionMode::custom(1));
}

TEST(FileTranscriptionPolicyTest, FormatComesFromTheLastExtensionInAnyCase)
{
    struct Row {
        const char* path;
        std::optional<AudioFileFormat> format;
        const char* mimeType;
    };
    const Row rows[] = {
        {"/home/u/Talk.M4A", AudioFileFormat::m4a, "audio/mp4"},
        {"/home/u/talk.mp3", AudioFileFormat::mp3, "audio/mp3"},
        {"/home/u/会議 録音.WaV", AudioFileFormat::wav, "audio/wav"},
        {"/home/u/rec.final.wav", AudioFileFormat::wav, "audio/wav"},
        {"/home/u/talk.aac", std::nullopt, ""},
        {"/home/u/talk.mp4", std::nullopt, ""},
        {"/home/u/talk.m4b", std::nullopt, ""},
        {"/home/u/talk.ogg", std::nullopt, ""},
        {"/home/u/talk.flac", std::nullopt, ""},
        {"/home/u/talk", std::nullopt, ""},
        {"/home/u.mp3/talk", std::nullopt, ""},
        {"/home/u/talk.mp3.txt", std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const std::optional<AudioFileFormat> format
            = FileTranscriptionPolicy::format(QUrl::fromLocalFile(QString::fromUtf8(row.path)));
        EXPECT_EQ(format, row.format);
        if (format)
            EXPECT_EQ(AudioFileFormats::mimeType(*format), QString::fromUtf8(row.mimeType));
    }
}

TEST(FileTranscriptionPolicyTest, StartErrorTestsTheKeyBeforeTheSize)
{
    const qint64 limit = 15'728'640;
    EXPECT_EQ(FileTranscriptionPolicy::maximumFileSize, limit);
    struct Row {
        bool hasKey;
        qint64 size;
        std::optional<QString> error;
    };
    const Row rows[] = {
        {false, 99'999'999, FileTranscriptionMessages::missingAPIKey()},
        {false, 0, FileTranscriptionMessages::missingAPIKey()},
        {true, limit, std::nullopt},
        {true, limit + 1, FileTranscriptionMessages::fileTooLarge()},
        {true, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(FileTranscriptionPolicy::startError(row.hasKey, row.size), row.error);
    }
}

TEST(FileTranscriptionPolicyTest, PromptPerMode)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("ボカペル");
    entry.wrongs = {QStringLiteral("ぼかぺる")};
    const QList<DictionaryEntry> dictionary{entry};
    const QString examples = QStringLiteral("例: あ → い\n");
    AppConfig config = AppConfig::defaults();
    config.customPrompts = {CustomPromptConfig{{}, QStringLiteral("要約してください"), {}}};
    const QString section = PromptBuilder::dictionarySection(dictionary);
    ASSERT_FALSE(section.isEmpty());

    // Standard: the formal prompt with the examples, whatever the dictation style.
    config.dictateStyle = QStringLiteral("verbatim");
    const QString standard = FileTranscriptionPolicy::prompt(
        FileTranscriptionMode::standard(), config, dictionary, examples);
    EXPECT_EQ(standard, PromptBuilder::buildPrompt(dictionary, examples));
    EXPECT_TRUE(standard.startsWith(PromptBuilder::defaultInstruction()));
    EXPECT_TRUE(standard.contains(examples));
    EXPECT_EQ(FileTranscriptionPolicy::prompt(FileTranscriptionMode::standard(), config, {}, {}),
        PromptBuilder::defaultInstruction());
    EXPECT_EQ(
        FileTranscriptionPolicy::prompt(FileTranscriptionMode::standard(), config, dictionary, {}),
        PromptBuilder::defaultInstruction() + section);

    // A filled slot: its instruction and the dictionary, never the examples.
    EXPECT_EQ(FileTranscriptionPolicy::prompt(
                  FileTranscriptionMode::custom(0), config, dictionary, examples),
        QStringLiteral("要約してください") + section);
    // An empty (here: missing) third slot falls back to the formal instruction.
    const QString third = FileTranscriptionPolicy::prompt(
        FileTranscriptionMode::custom(2), config, dictionary, examples);
    EXPECT_EQ(third, PromptBuilder::defaultInstruction() + section);
    EXPECT_FALSE(third.contains(examples));
    // A slot outside the five gives the empty instruction, so the formal one.
    EXPECT_EQ(FileTranscriptionPolicy::prompt(
                  FileTranscriptionMode::custom(7), config, dictionary, examples),
        PromptBuilder::defaultInstruction() + section);
}

} // namespace
