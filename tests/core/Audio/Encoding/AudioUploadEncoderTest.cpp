#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/RecordingAudioWriterError.h"
#include "Foundation/FileError.h"

#include "support/EnvironmentValue.h"
#include "support/ExternalTool.h"
#include "support/TestAudio.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Points the process's temporary directory at a fresh folder of its own, so that "nothing
// left behind" can be checked without other test programs' files getting in the way.
class AudioUploadEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_tmpdir.emplace("TMPDIR", QFile::encodeName(m_folder.path()));
        ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(m_folder.path()).canonicalPath());
    }

    void TearDown() override { m_tmpdir.reset(); }

    QStringList leftInTemp() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_folder;
    std::optional<EnvironmentValue> m_tmpdir;
};

// Does whatever the case asks at the destination it is given.
class ScriptedWriter : public RecordingAudioWriting {
public:
    explicit ScriptedWriter(std::function<void(const QString&)> action)
        : m_action(std::move(action))
    {
    }
    void writeM4A(const QByteArray&, const QUrl& to) override
    {
        destination = to;
        m_action(to.toLocalFile());
    }
    QUrl destination;

private:
    std::function<void(const QString&)> m_action;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(AudioUploadEncoderTest, TwoSecondRecordingBecomesAacM4aBytes)
{
    const QByteArray wav = toneWav(16000, 1, 2.0);
    ASSERT_EQ(wav.size(), 64044);
    M4ARecordingWriter writer;
    const QByteArray m4a = AudioUploadEncoder::m4aData(wav, writer);
    EXPECT_EQ(leftInTemp(), QStringList{});
    EXPECT_EQ(m4a.mid(4, 4), "ftyp");

    if (!findTool(QStringLiteral("ffprobe")))
        GTEST_SKIP() << "ffprobe is not installed; the M4A bytes were not checked";
    QTemporaryDir check;
    const QString file = check.filePath(QStringLiteral("upload.m4a"));
    writeBytes(file, m4a);
    QString error;
    const auto probe = probeMedia(file, &error);
    ASSERT_TRUE(probe) << error.toStdString();
    const QJsonObject stream = probe->value("streams").toArray().first().toObject();
    EXPECT_EQ(stream.value("codec_name").toString(), "aac");
    EXPECT_EQ(stream.value("sample_rate").toString(), "16000");
    EXPECT_EQ(stream.value("channels").toInt(), 1);
    // A pure tone takes less than the 48 kbit/s the encoder may spend; the writer's tests
    // hold the rate on noisy speech.
    const double bitRate = stream.value("bit_rate").toString().toDouble();
    EXPECT_GE(bitRate, 16000);
    EXPECT_LE(bitRate, 60000);
    EXPECT_NEAR(
        probe->value("format").toObject().value("duration").toString().toDouble(), 2.0, 0.05);
}

TEST_F(AudioUploadEncoderTest, RealWriterFailureIsPassedOnAndLeavesNothing)
{
    M4ARecordingWriter writer;
    try {
        AudioUploadEncoder::m4aData("RIFF but nothing else of a WAV", writer);
        FAIL() << "no error";
    } catch (const RecordingAudioWriterError& error) {
        EXPECT_EQ(error.kind(), RecordingAudioWriterError::Kind::input);
    }
    EXPECT_EQ(leftInTemp(), QStringList{});
}

TEST_F(AudioUploadEncoderTest, TemporaryFileIsRemovedWhateverTheWriterDoes)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> action;
        std::optional<QByteArray> result;
        std::optional<FileError::Kind> fileError;
        bool writerError;
    };
    const Case cases[] = {
        {"writes the file", [](const QString& to) { writeBytes(to, "m4a bytes"); }, "m4a bytes",
            std::nullopt, false},
        {"writes an empty file", [](const QString& to) { writeBytes(to, {}); }, QByteArray(),
            std::nullopt, false},
        {"fails halfway through",
            [](const QString& to) {
                writeBytes(to, "partial");
                throw RecordingAudioWriterError::bufferAllocationFailed();
            },
            std::nullopt, std::nullopt, true},
        {"returns without writing", [](const QString&) {}, std::nullopt,
            FileError::Kind::noSuchFile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWriter writer(c.action);
        try {
            const QByteArray bytes = AudioUploadEncoder::m4aData("wav", writer);
            ASSERT_TRUE(c.result) << "no error";
            EXPECT_EQ(bytes, *c.result);
        } catch (const RecordingAudioWriterError&) {
            EXPECT_TRUE(c.writerError);
        } catch (const FileError& error) {
            ASSERT_TRUE(c.fileError) << error.what();
            EXPECT_EQ(error.kind(), *c.fileError);
        }
        EXPECT_TRUE(writer.destination.isLocalFile());
        EXPECT_TRUE(writer.destination.toLocalFile().endsWith(QStringLiteral(".m4a")));
        EXPECT_EQ(leftInTemp(), QStringList{});
    }
}

TEST_F(AudioUploadEncoderTest, EveryConversionGetsItsOwnFile)
{
    QStringList seen;
    ScriptedWriter writer([&seen](const QString& to) {
        EXPECT_FALSE(QFile::exists(to));
        seen.append(to);
        writeBytes(to, "x");
    });
    for (int i = 0; i < 3; ++i)
        AudioUploadEncoder::m4aData("wav", writer);
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 3);
}

} // namespace
