#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/FFmpegError.h"
#include "Audio/Encoding/RecordingAudioWriterError.h"
#include "Audio/WavEncoder.h"
#include "Foundation/FileError.h"

#include "support/ExternalTool.h"
#include "support/TempDataDir.h"
#include "support/TestAudio.h"

#include <QDir>
#include <QJsonArray>
#include <QtConcurrent>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class M4ARecordingWriterTest : public TempDataDir {
protected:
    QUrl destination(const QString& name = QStringLiteral("out.m4a")) const
    {
        return QUrl::fromLocalFile(path(name));
    }

    // Every name in the folder, hidden ones included.
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    M4ARecordingWriter m_writer;
};

TEST_F(M4ARecordingWriterTest, EncodesAnyPcmWavAsMonoAacAt16kHz)
{
    struct Case {
        const char* name;
        int sampleRate;
        int channels;
        SampleEncoding encoding;
        double seconds;
    };
    const Case cases[] = {
        {"recorder format", 16000, 1, SampleEncoding::signed16, 2.0},
        {"CD stereo", 44100, 2, SampleEncoding::signed16, 1.0},
        // Upsampling: each read gives more converted samples than the transfer buffer holds.
        {"8 kHz 8-bit", 8000, 1, SampleEncoding::unsigned8, 2.0},
        {"48 kHz stereo float", 48000, 2, SampleEncoding::float32, 1.5},
    };
    if (!findTool(QStringLiteral("ffprobe")) || !findTool(QStringLiteral("ffmpeg")))
        GTEST_SKIP() << "ffprobe and ffmpeg are needed to read the written files";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray wav = toneWav(c.sampleRate, c.channels, c.seconds, c.encoding);
        ASSERT_NO_THROW(m_writer.writeM4A(wav, destination()));
        EXPECT_EQ(entries(dir()), QStringList{QStringLiteral("out.m4a")});

        QString error;
        const auto probe = probeMedia(path("out.m4a"), &error);
        ASSERT_TRUE(probe) << error.toStdString();
        const QJsonArray streams = probe->value("streams").toArray();
        ASSERT_EQ(streams.size(), 1);
        const QJsonObject stream = streams.first().toObject();
        EXPECT_EQ(stream.value("codec_name").toString(), "aac");
        EXPECT_EQ(stream.value("sample_rate").toString(), "16000");
        EXPECT_EQ(stream.value("channels").toInt(), 1);
        // A pure tone needs few bits, and the encoder spends less than its 48 kbit/s on it;
        // the rate itself is held on noisy speech (NoisySpeechKeepsTheRateAndStaysIntelligible).
        const double bitRate = stream.value("bit_rate").toString().toDouble();
        EXPECT_GE(bitRate, 16000);
        EXPECT_LE(bitRate, 60000);
        const double duration
            = probe->value("format").toObject().value("duration").toString().toDouble();
        EXPECT_NEAR(duration, c.seconds, 0.05);

        // The tone itself must survive: the right pitch at about the right level, which a
        // sample format or channel mix taken the wrong way round would not give.
        const auto decoded = decodeWithFFmpeg(path("out.m4a"));
        ASSERT_TRUE(decoded);
        EXPECT_NEAR(double(decoded->size()), c.seconds * 16000, 0.05 * 16000);
        EXPECT_NEAR(toneFrequency(*decoded, 16000), 440.0, 5.0);
        EXPECT_NEAR(rms(*decoded), 0.5 / std::sqrt(2.0), 0.06);
    }
}

TEST_F(M4ARecordingWriterTest, NoisySpeechKeepsTheRateAndStaysIntelligible)
{
    // Speech over a noise floor is what makes an AAC encoder overshoot its rate.
    QString error;
    const auto speech = japaneseSpeech(
        QStringLiteral("あしたのかいぎは、ごごさんじからにかいのかいぎしつでおこないます"), 20.0,
        0.02, &error);
    if (!speech || !findTool(QStringLiteral("ffprobe")))
        GTEST_SKIP() << "espeak-ng, sox, ffmpeg and ffprobe are needed: " << error.toStdString();
    const QByteArray wav = WavEncoder::encode(*speech, 16000, 1);
    m_writer.writeM4A(wav, destination());

    const auto probe = probeMedia(path("out.m4a"), &error);
    ASSERT_TRUE(probe) << error.toStdString();
    const QJsonObject stream = probe->value("streams").toArray().first().toObject();
    EXPECT_EQ(stream.value("codec_name").toString(), "aac");
    EXPECT_EQ(stream.value("profile").toString(), "LC");
    EXPECT_EQ(stream.value("sample_rate").toString(), "16000");
    EXPECT_EQ(stream.value("channels").toInt(), 1);
    const double bitRate = stream.value("bit_rate").toString().toDouble();
    EXPECT_GE(bitRate, 40000);
    EXPECT_LE(bitRate, 50000);
    EXPECT_LE(double(QFileInfo(path("out.m4a")).size()), 0.2 * double(wav.size()));

    // The voice must survive: its level and its pitch.
    const auto decoded = decodeWithFFmpeg(path("out.m4a"));
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(double(decoded->size()), double(speech->size()), 0.05 * 16000);
    const double sourcePitch = speechPitch(*speech, 16000);
    ASSERT_GT(sourcePitch, 70);
    EXPECT_NEAR(speechPitch(*decoded, 16000), sourcePitch, 0.05 * sourcePitch);
    EXPECT_NEAR(rms(*decoded), rms(*speech), 0.1 * rms(*speech));
}

TEST_F(M4ARecordingWriterTest, WavWithoutFramesGivesFileWithoutAudio)
{
    m_writer.writeM4A(wavFile({}, 16000, 1, SampleEncoding::signed16), destination());
    EXPECT_EQ(entries(dir()), QStringList{QStringLiteral("out.m4a")});
    EXPECT_GT(QFileInfo(path("out.m4a")).size(), 0);
    if (!findTool(QStringLiteral("ffprobe")))
        GTEST_SKIP() << "ffprobe is not installed; the written file was not read back";
    QString error;
    const auto probe = probeMedia(path("out.m4a"), &error);
    ASSERT_TRUE(probe) << error.toStdString();
    EXPECT_EQ(probe->value("streams").toArray(), QJsonArray{});
    EXPECT_EQ(probe->value("format").toObject().value("duration").toString().toDouble(), 0.0);
}

TEST_F(M4ARecordingWriterTest, BytesThatAreNoWavFailAsInputAndLeaveNothing)
{
    // A real M4A is audio, but not a WAV: the temporary file is always read as a WAV.
    m_writer.writeM4A(toneWav(16000, 1, 0.5), destination(QStringLiteral("real.m4a")));
    const QByteArray m4a = readFile(QStringLiteral("real.m4a"));
    QDir(dir()).remove(QStringLiteral("real.m4a"));
    ASSERT_FALSE(m4a.isEmpty());

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text", QByteArray("this is not audio at all, just some text bytes\n").repeated(40)},
        {"nothing", QByteArray()},
        {"cut-off header", toneWav(16000, 1, 1.0).left(20)},
        {"M4A", m4a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            m_writer.writeM4A(c.bytes, destination());
            ADD_FAILURE() << "no error";
        } catch (const RecordingAudioWriterError& error) {
            EXPECT_EQ(error.kind(), RecordingAudioWriterError::Kind::input);
            EXPECT_TRUE(
                error.description().startsWith(QStringLiteral("WAV録音データを読み込めません: ")))
                << error.what();
            EXPECT_FALSE(error.reason().isEmpty());
        }
        EXPECT_EQ(entries(dir()), QStringList{});
    }
}

TEST_F(M4ARecordingWriterTest, LibraryLinesNeverReachTheTerminal)
{
    // Standard error goes to a file while the broken inputs are converted.
    const QByteArray capturePath = QFile::encodeName(path("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int capture = ::open(capturePath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(capture, 0);
    ::dup2(capture, STDERR_FILENO);
    ::close(capture);
    const QByteArray inputs[] = {
        QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0garbage garbage garbage garbage"),
        QByteArray("this is not audio at all\n").repeated(40),
        toneWav(16000, 1, 1.0).left(60),
    };
    int failures = 0;
    for (const QByteArray& bytes : inputs) {
        try {
            m_writer.writeM4A(bytes, destination());
        } catch (const std::exception&) {
            ++failures;
        }
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_GE(failures, 2);
    EXPECT_EQ(readFile(QStringLiteral("stderr.txt")), QByteArray());
}

TEST_F(M4ARecordingWriterTest, DestinationThatCannotBeCreatedFailsAsOutput)
{
    QDir(dir()).mkdir(QStringLiteral("taken.m4a"));
    try {
        m_writer.writeM4A(toneWav(16000, 1, 0.5), destination(QStringLiteral("taken.m4a")));
        FAIL() << "no error";
    } catch (const RecordingAudioWriterError& error) {
        EXPECT_EQ(error.kind(), RecordingAudioWriterError::Kind::output);
        EXPECT_TRUE(
            error.description().startsWith(QStringLiteral("AAC録音ファイルを作成できません: ")))
            << error.what();
    }
    EXPECT_EQ(entries(dir()), QStringList{QStringLiteral("taken.m4a")});
    EXPECT_EQ(entries(path("taken.m4a")), QStringList{});
}

TEST_F(M4ARecordingWriterTest, FolderThatCannotBeWrittenFailsBeforeAnyAudioWork)
{
    writeFile(QStringLiteral("plain-file"), "x");
    struct Case {
        const char* name;
        QString destination;
    };
    const Case cases[] = {
        {"missing folder", path(QStringLiteral("missing/out.m4a"))},
        {"a file where the folder should be", path(QStringLiteral("plain-file/out.m4a"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes that are no WAV: an error about them would show the audio work had begun.
        try {
            m_writer.writeM4A("not a wav", QUrl::fromLocalFile(c.destination));
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::writeFailed);
            EXPECT_FALSE(error.reason().isEmpty());
        }
        EXPECT_EQ(entries(dir()), QStringList{QStringLiteral("plain-file")});
    }
}

TEST_F(M4ARecordingWriterTest, ConversionsRunningAtOnceDoNotDisturbEachOther)
{
    const QByteArray wav = toneWav(16000, 1, 3.0);
    m_writer.writeM4A(wav, destination(QStringLiteral("alone.m4a")));
    const QByteArray alone = readFile(QStringLiteral("alone.m4a"));
    ASSERT_FALSE(alone.isEmpty());

    QList<QFuture<void>> runs;
    for (int i = 0; i < 6; ++i) {
        const QUrl to = destination(QStringLiteral("run%1.m4a").arg(i));
        runs.append(QtConcurrent::run([this, wav, to] { m_writer.writeM4A(wav, to); }));
    }
    for (auto& run : runs)
        ASSERT_NO_THROW(run.waitForFinished());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(readFile(QStringLiteral("run%1.m4a").arg(i)), alone);
    }
    EXPECT_EQ(entries(dir()).filter(QStringLiteral(".wav")), QStringList{});
}

} // namespace
