#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/M4AStreamError.h"
#include "Audio/PCMChunker.h"
#include "Audio/WavEncoder.h"

#include "support/TestAudio.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr qint64 tenMinutes = 600 * 16000;

QByteArray pcmBytes(std::span<const qint16> samples)
{
    QByteArray bytes(qsizetype(samples.size()) * 2, Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + 2 * i);
    return bytes;
}

// The recorder's 100 ms chunks of the samples, the last one possibly shorter.
QList<QByteArray> chunks(std::span<const qint16> samples)
{
    QList<QByteArray> pieces;
    for (size_t at = 0; at < samples.size(); at += PCMChunker::samplesPerChunk)
        pieces.append(pcmBytes(samples.subspan(
            at, std::min<size_t>(PCMChunker::samplesPerChunk, samples.size() - at))));
    return pieces;
}

std::vector<qint16> tone(double seconds, double frequency = 440.0)
{
    std::vector<qint16> samples(size_t(std::lround(seconds * 16000)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(
            std::lround(12000 * std::sin(2 * std::numbers::pi * frequency * double(i) / 16000)));
    return samples;
}

// How the samples reach the encoder before the stop.
enum class Feed {
    // The recorder's 100 ms chunks; the remainder comes with the finished WAV.
    recorderChunks,
    // The same chunks, appended on a thread of their own as the audio thread does.
    chunksFromAnotherThread,
    // Pieces of uneven sizes, down to a single sample.
    unevenPieces,
    // Nothing: every sample comes with the finished WAV.
    nothing,
};

void feed(M4AStreamEncoder& encoder, std::span<const qint16> samples, Feed how)
{
    switch (how) {
    case Feed::recorderChunks:
    case Feed::chunksFromAnotherThread: {
        auto push = [&encoder, samples] {
            PCMChunker chunker;
            for (size_t at = 0; at < samples.size(); at += 1000) {
                const auto piece = samples.subspan(at, std::min<size_t>(1000, samples.size() - at));
                for (const QByteArray& chunk : chunker.push(piece))
                    encoder.append(chunk);
            }
        };
        if (how == Feed::recorderChunks) {
            push();
        } else {
            std::thread audio(push);
            audio.join();
        }
        return;
    }
    case Feed::unevenPieces: {
        const size_t sizes[] = {1, 999, 3200, 7, 1600};
        size_t at = 0;
        for (int i = 0; at < samples.size(); ++i) {
            const size_t size = std::min(sizes[i % 5], samples.size() - at);
            encoder.append(pcmBytes(samples.subspan(at, size)));
            at += size;
        }
        return;
    }
    case Feed::nothing:
        return;
    }
}

TEST(M4AStreamEncoderTest, GivesTheUploadEncodersBytesForTheSameRecording)
{
    QString error;
    const auto speech = japaneseSpeech(QStringLiteral("きょうはいいてんきですね"), 0, 0, &error);
    if (!speech)
        GTEST_SKIP() << "no speech to encode: " << error.toStdString();
    struct Case {
        const char* name;
        std::vector<qint16> samples;
    };
    const Case recordings[] = {
        {"speech", *speech},
        {"silence", std::vector<qint16>(32000, 0)},
        {"one sample", {1234}},
        {"no samples", {}},
        // Exactly whole chunks: nothing is left for the stop to add.
        {"whole chunks", tone(0.4)},
    };
    const std::pair<const char*, Feed> feeds[] = {
        {"recorder chunks", Feed::recorderChunks},
        {"chunks from another thread", Feed::chunksFromAnotherThread},
        {"uneven pieces", Feed::unevenPieces},
        {"nothing before the stop", Feed::nothing},
    };
    M4ARecordingWriter writer;
    for (const auto& recording : recordings) {
        SCOPED_TRACE(recording.name);
        const QByteArray wav = WavEncoder::encode(recording.samples, 16000, 1);
        const QByteArray expected = AudioUploadEncoder::m4aData(wav, writer);
        ASSERT_EQ(expected.mid(4, 4), "ftyp");
        for (const auto& [feedName, how] : feeds) {
            SCOPED_TRACE(feedName);
            M4AStreamEncoder encoder(tenMinutes);
            feed(encoder, recording.samples, how);
            const QByteArray m4a = encoder.finish(wav);
            EXPECT_EQ(m4a.size(), expected.size());
            EXPECT_TRUE(m4a == expected) << "the bytes differ";
            EXPECT_EQ(encoder.pendingSampleCount(), 0);
        }
    }
}

TEST(M4AStreamEncoderTest, ABacklogOfAWholeMinuteIsEncodedInFull)
{
    // Appending never waits for the encoder, so a minute arrives long before it is encoded;
    // every sample must still reach the file.
    std::vector<qint16> samples;
    for (int second = 0; second < 60; ++second) {
        const std::vector<qint16> piece = tone(1.0, 200.0 + 10 * second);
        samples.insert(samples.end(), piece.begin(), piece.end());
    }
    samples.resize(samples.size() + 321, 0);
    const QByteArray wav = WavEncoder::encode(samples, 16000, 1);
    M4AStreamEncoder encoder(tenMinutes);
    feed(encoder, samples, Feed::chunksFromAnotherThread);
    M4ARecordingWriter writer;
    EXPECT_TRUE(encoder.finish(wav) == AudioUploadEncoder::m4aData(wav, writer));
}

TEST(M4AStreamEncoderTest, AFailureMidwayIsThrownByFinishAndStopsTheEncoding)
{
    const std::vector<qint16> second = tone(1.0);
    const QByteArray secondWav = WavEncoder::encode(second, 16000, 1);
    struct Case {
        const char* name;
        qint64 maxSamples;
        QList<QByteArray> appended;
        QByteArray finishedWav;
        M4AStreamError::Kind kind;
    };
    const Case cases[] = {
        // Nine chunks are encoded before the tenth passes the limit.
        {"more samples than the limit", 16000 - 1600, chunks(second), secondWav,
            M4AStreamError::Kind::tooLong},
        {"half a sample", tenMinutes, {pcmBytes(second), QByteArray("x")}, secondWav,
            M4AStreamError::Kind::notRecorderAudio},
        {"a recording shorter than what was appended", tenMinutes, {pcmBytes(second)},
            WavEncoder::encode(std::span(second).first(8000), 16000, 1),
            M4AStreamError::Kind::mismatch},
        {"a recording with other samples than those appended", tenMinutes,
            {pcmBytes(tone(0.5, 300.0))}, secondWav, M4AStreamError::Kind::mismatch},
        {"a recording at another rate", tenMinutes, {pcmBytes(second)}, toneWav(44100, 1, 1.0),
            M4AStreamError::Kind::notRecorderAudio},
        {"a stereo recording", tenMinutes, {}, toneWav(16000, 2, 1.0),
            M4AStreamError::Kind::notRecorderAudio},
        {"bytes that are no WAV", tenMinutes, {pcmBytes(second)}, QByteArray("RIFF"),
            M4AStreamError::Kind::notRecorderAudio},
        {"a recording cut inside its data", tenMinutes, {pcmBytes(second)}, secondWav.chopped(2),
            M4AStreamError::Kind::notRecorderAudio},
        // The recorder writes the canonical header only.
        {"a recording with a chunk before its data", tenMinutes, {pcmBytes(second)},
            secondWav.left(36) + QByteArray("LIST\x04\0\0\0abcd", 12) + secondWav.mid(36),
            M4AStreamError::Kind::notRecorderAudio},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        M4AStreamEncoder encoder(c.maxSamples);
        for (const QByteArray& pcm : c.appended)
            encoder.append(pcm);
        // Appends after a failure are dropped, not queued.
        encoder.append(pcmBytes(second));
        try {
            encoder.finish(c.finishedWav);
            ADD_FAILURE() << "no error";
        } catch (const M4AStreamError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_FALSE(error.description().isEmpty());
        }
        EXPECT_EQ(encoder.pendingSampleCount(), 0);
    }
}

TEST(M4AStreamEncoderTest, AnEncoderDroppedWithABacklogStopsWithoutFinishing)
{
    // A discarded recording: the backlog is dropped, and the destructor returns.
    const QList<QByteArray> minute = chunks(tone(60.0));
    for (int i = 0; i < 3; ++i) {
        M4AStreamEncoder encoder(tenMinutes);
        for (const QByteArray& chunk : minute)
            encoder.append(chunk);
    }
    M4AStreamEncoder untouched(tenMinutes);
}

} // namespace
