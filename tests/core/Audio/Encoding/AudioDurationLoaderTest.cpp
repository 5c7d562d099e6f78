#include "Audio/Encoding/AudioDurationLoader.h"

#include "support/ExternalTool.h"
#include "support/TempDataDir.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

class AudioDurationLoaderTest : public test::TempDataDir {
protected:
    double durationOf(const QString& name)
    {
        return m_loader.duration(QUrl::fromLocalFile(path(name)));
    }

    AudioDurationLoader m_loader;
};

TEST_F(AudioDurationLoaderTest, MeasuresWavFilesOfAnyLayout)
{
    struct Case {
        int rate;
        int channels;
        double seconds;
        test::SampleEncoding encoding;
    };
    const Case cases[] = {
        {16000, 1, 1.5, test::SampleEncoding::signed16},
        {44100, 2, 2.0, test::SampleEncoding::signed16},
        {48000, 1, 0.25, test::SampleEncoding::float32},
        {8000, 1, 3.0, test::SampleEncoding::unsigned8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        writeFile(
            QStringLiteral("tone.wav"), test::toneWav(c.rate, c.channels, c.seconds, c.encoding));
        EXPECT_NEAR(durationOf(QStringLiteral("tone.wav")), c.seconds, 0.001);
    }
}

TEST_F(AudioDurationLoaderTest, AWavWithoutItsSizesIsMeasuredByItsAudio)
{
    // A WAV written as a stream announces no sizes (all bits set); its length is what the
    // file holds.
    QByteArray wav = test::toneWav(16000, 1, 1.0);
    for (const int offset : {4, 40})
        wav.replace(offset, 4, QByteArray(4, '\xff'));
    writeFile(QStringLiteral("stream.wav"), wav);

    EXPECT_NEAR(durationOf(QStringLiteral("stream.wav")), 1.0, 0.001);
}

TEST_F(AudioDurationLoaderTest, MeasuresCompressedFiles)
{
    const std::optional<QString> ffmpeg = test::findTool(QStringLiteral("ffmpeg"));
    if (!ffmpeg)
        GTEST_SKIP() << "ffmpeg is not installed";
    const auto encode = [&](const QString& source, const QString& target, QStringList options) {
        const test::ToolRun run = test::runTool(*ffmpeg,
            QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                QStringLiteral("-i"), path(source)}
                + options + QStringList{path(target)});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    };
    writeFile(QStringLiteral("tone.wav"), test::toneWav(16000, 1, 2.0));
    // A second of tone, three of silence: a variable bit rate with no frame table, whose
    // bit-rate guess is far off (3.8 s).
    QByteArray mixed = test::toneWav(16000, 1, 1.0);
    mixed.append(QByteArray(3 * 16000 * 2, '\0'));
    writeFile(QStringLiteral("mixed.wav"),
        test::wavFile(mixed.mid(44), 16000, 1, test::SampleEncoding::signed16));

    struct Case {
        const char* source;
        const char* target;
        QStringList options;
        double seconds;
        // An MP3's length keeps the encoder's delay and padding (about 0.09 s here).
        double tolerance;
    };
    const Case cases[] = {
        {"tone.wav", "tone.m4a", {}, 2.0, 0.01},
        {"tone.wav", "tone.ogg", {}, 2.0, 0.01},
        {"tone.wav", "tone.flac", {}, 2.0, 0.01},
        {"tone.wav", "tone.mp3", {}, 2.05, 0.1},
        {"mixed.wav", "vbr.mp3",
            {QStringLiteral("-q:a"), QStringLiteral("6"), QStringLiteral("-write_xing"),
                QStringLiteral("0")},
            4.05, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        encode(QString::fromUtf8(c.source), QString::fromUtf8(c.target), c.options);
        EXPECT_NEAR(durationOf(QString::fromUtf8(c.target)), c.seconds, c.tolerance);
    }
}

TEST_F(AudioDurationLoaderTest, WhatCannotBeMeasuredIsZero)
{
    writeFile(QStringLiteral("notes.wav"), "these are not audio samples, only words\n");
    writeFile(QStringLiteral("empty.m4a"), "");
    QByteArray truncated = test::toneWav(16000, 1, 1.0).left(30);
    writeFile(QStringLiteral("truncated.wav"), truncated);

    EXPECT_EQ(durationOf(QStringLiteral("notes.wav")), 0.0);
    EXPECT_EQ(durationOf(QStringLiteral("empty.m4a")), 0.0);
    EXPECT_EQ(durationOf(QStringLiteral("truncated.wav")), 0.0);
    EXPECT_EQ(durationOf(QStringLiteral("missing.wav")), 0.0);
    EXPECT_EQ(m_loader.duration(QUrl(QStringLiteral("https://example.com/a.wav"))), 0.0);
    EXPECT_EQ(m_loader.duration(QUrl()), 0.0);
}

TEST_F(AudioDurationLoaderTest, AListNamingOtherFilesIsNotFollowed)
{
    // Text files that the media library would sniff as lists of other files, saved under an
    // audio name: measuring them must not measure (or even open) the file they name.
    writeFile(QStringLiteral("tone.wav"), test::toneWav(16000, 1, 2.0));
    ASSERT_NEAR(durationOf(QStringLiteral("tone.wav")), 2.0, 0.001);
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"playlist.mp3",
            "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
            "#EXTINF:2.0,\ntone.wav\n#EXT-X-ENDLIST\n"},
        {"list.m4a", "ffconcat version 1.0\nfile tone.wav\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QString::fromUtf8(c.name), c.text);
        EXPECT_EQ(durationOf(QString::fromUtf8(c.name)), 0.0);
    }
}

} // namespace
