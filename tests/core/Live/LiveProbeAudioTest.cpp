#include "Live/LiveProbeAudio.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/RecorderError.h"
#include "Foundation/FileError.h"

#include "support/TempDataDir.h"
#include "support/TestAudio.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class LiveProbeAudioTest : public TempDataDir {
protected:
    QUrl fileWith(const QString& name, const QByteArray& bytes)
    {
        writeFile(name, bytes);
        return QUrl::fromLocalFile(path(name));
    }
};

TEST_F(LiveProbeAudioTest, DecodesToMono16kHz)
{
    struct Case {
        const char* name;
        int sampleRate;
        int channels;
        SampleEncoding encoding;
        double seconds;
    };
    const Case cases[] = {
        {"44.1 kHz stereo", 44100, 2, SampleEncoding::signed16, 1.0},
        {"already 16 kHz mono", 16000, 1, SampleEncoding::signed16, 1.0},
        {"8 kHz 8-bit", 8000, 1, SampleEncoding::unsigned8, 0.5},
        {"48 kHz stereo float", 48000, 2, SampleEncoding::float32, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto samples = LiveProbeAudio::samples(
            fileWith("in.wav", toneWav(c.sampleRate, c.channels, c.seconds, c.encoding)));
        EXPECT_NEAR(double(samples.size()), c.seconds * 16000, 64);
        EXPECT_NEAR(toneFrequency(samples, 16000), 440.0, 2.0);
        EXPECT_NEAR(rms(samples), 0.5 / std::sqrt(2.0), 0.02);
    }
}

TEST_F(LiveProbeAudioTest, ReadsCompressedFilesToo)
{
    M4ARecordingWriter().writeM4A(toneWav(16000, 1, 1.5), QUrl::fromLocalFile(path("in.m4a")));
    const auto samples = LiveProbeAudio::samples(QUrl::fromLocalFile(path("in.m4a")));
    EXPECT_NEAR(double(samples.size()), 1.5 * 16000, 0.05 * 16000);
    EXPECT_NEAR(toneFrequency(samples, 16000), 440.0, 5.0);
}

TEST_F(LiveProbeAudioTest, AudioFileWithoutFramesGivesNoSamples)
{
    EXPECT_TRUE(LiveProbeAudio::samples(
        fileWith("empty.wav", wavFile({}, 44100, 2, SampleEncoding::signed16)))
                    .empty());
}

TEST_F(LiveProbeAudioTest, UnreadableFilesFailWithTheFileErrorsJapaneseText)
{
    struct Case {
        const char* name;
        QUrl url;
        FileError::Kind kind;
        const char* description;
    };
    writeFile("garbage.wav", QByteArray("\x01\x02 no audio here \xff\xfe", 20).repeated(100));
    writeFile("zero-bytes.wav", {});
    writeFile("folder.wav/inside", "x");
    const Case cases[] = {
        {"missing", QUrl::fromLocalFile(path("missing.wav")), FileError::Kind::noSuchFile,
            "ファイル“missing.wav”は存在しません。"},
        {"garbage", QUrl::fromLocalFile(path("garbage.wav")), FileError::Kind::readFailed,
            "ファイル“garbage.wav”を読み込めませんでした。"},
        {"zero bytes", QUrl::fromLocalFile(path("zero-bytes.wav")), FileError::Kind::readFailed,
            "ファイル“zero-bytes.wav”を読み込めませんでした。"},
        {"a folder", QUrl::fromLocalFile(path("folder.wav")), FileError::Kind::readFailed,
            "ファイル“folder.wav”を読み込めませんでした。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LiveProbeAudio::samples(c.url);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.path(), c.url.toLocalFile());
            EXPECT_EQ(error.description(), QString::fromUtf8(c.description));
        }
    }
}

TEST_F(LiveProbeAudioTest, TooManyChannelsForTheConverterIsConverterUnavailable)
{
    const QByteArray body(2 * 100 * 1600, '\0');
    try {
        LiveProbeAudio::samples(
            fileWith("wide.wav", wavFile(body, 16000, 100, SampleEncoding::signed16)));
        FAIL() << "no error";
    } catch (const RecorderError& error) {
        EXPECT_EQ(error, RecorderError::converterUnavailable());
    }
}

// A 61-byte WAV whose header claims about 1 GHz: the converter is refused before it is
// built, instead of taking a gigabyte and half a minute.
TEST_F(LiveProbeAudioTest, ImplausibleSampleRateIsConverterUnavailable)
{
    try {
        LiveProbeAudio::samples(
            QUrl::fromLocalFile(QStringLiteral(VOCAPEL_FIXTURES_DIR "/media/rate-1ghz.wav")));
        FAIL() << "no error";
    } catch (const RecorderError& error) {
        EXPECT_EQ(error, RecorderError::converterUnavailable());
    }
}

// A path that reads like a web address, or a playlist naming one, must stay a local
// matter: nothing may connect to the address.
TEST_F(LiveProbeAudioTest, NeverOpensNetworkAddresses)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            socket->abort();
            socket->deleteLater();
        }
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/a.wav").arg(server.serverPort());
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n"
        + address.toUtf8() + "\n#EXT-X-ENDLIST\n";

    struct Case {
        const char* name;
        QUrl url;
    };
    const Case cases[] = {
        {"path that looks like an address", QUrl::fromLocalFile(address)},
        {"playlist", fileWith("list.m3u8", playlist)},
        {"playlist under an audio name", fileWith("list.wav", playlist)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFuture<bool> run = QtConcurrent::run([url = c.url] {
            try {
                LiveProbeAudio::samples(url);
                return false;
            } catch (const FileError&) {
                return true;
            }
        });
        while (!run.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        EXPECT_TRUE(run.result());
        EXPECT_EQ(connections, 0);
    }
}

} // namespace
