#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/WavEncoder.h"

#include "support/ExternalTool.h"
#include "support/TempDataDir.h"

#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace vocapel;

namespace {

// Loudness of a frame of constant magnitude `amplitude`.
double levelOf(int amplitude)
{
    return 20 * std::log10(amplitude / 32768.0);
}

// Appends `count` samples of alternating sign (a square wave of that magnitude).
void appendTone(std::vector<qint16>& samples, size_t count, int amplitude)
{
    for (size_t i = 0; i < count; ++i)
        samples.push_back(qint16(i % 2 ? -amplitude : amplitude));
}

std::vector<qint16> frames(std::initializer_list<int> amplitudes)
{
    std::vector<qint16> samples;
    for (const int amplitude : amplitudes)
        appendTone(samples, 1600, amplitude);
    return samples;
}

// One frame holding the given sample values, then zeros.
std::vector<qint16> frameOf(std::initializer_list<int> values)
{
    std::vector<qint16> frame(values.begin(), values.end());
    frame.resize(1600, 0);
    return frame;
}

std::vector<qint16> joined(std::initializer_list<std::vector<qint16>> parts)
{
    std::vector<qint16> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(AudioLevelAnalyzer, MeasuresNothingAsSilence)
{
    const AudioLevelMeasurement m = AudioLevelAnalyzer::measure({});
    EXPECT_EQ(m, (AudioLevelMeasurement{0, 0, -100, -100, 0}));
    EXPECT_TRUE(AudioLevelAnalyzer::isSilent({}));
}

TEST(AudioLevelAnalyzer, PartialFrameCountsForPeakAndRmsOnly)
{
    std::vector<qint16> samples;
    appendTone(samples, 1599, 16384);
    samples[7] = -32768;
    const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(samples);
    EXPECT_EQ(m.peak, 1.0);
    EXPECT_NEAR(m.rms, std::sqrt((1598 * 0.25 + 1.0) / 1599), 1e-12);
    EXPECT_EQ(m.floorDB, -100);
    EXPECT_EQ(m.maxDB, -100);
    EXPECT_EQ(m.activeFrames, 0);
    EXPECT_FALSE(AudioLevelAnalyzer::isSilent(samples)) << "rms 0.5 is not quiet";
}

TEST(AudioLevelAnalyzer, ZeroFramesAreMinus100AndQuietFramesAreNotClamped)
{
    const std::vector<qint16> zeros(16000, 0);
    EXPECT_EQ(AudioLevelAnalyzer::measure(zeros), (AudioLevelMeasurement{0, 0, -100, -100, 0}));
    EXPECT_TRUE(AudioLevelAnalyzer::isSilent(zeros));

    // One sample of 1 in the second frame: about -122 dB, below the -100 of a zero frame.
    std::vector<qint16> faint(3200, 0);
    faint[2000] = 1;
    const double faintDB = 20 * std::log10(std::sqrt(std::pow(1 / 32768.0, 2) / 1600));
    const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(faint);
    EXPECT_NEAR(m.floorDB, faintDB, 1e-9);
    EXPECT_LT(m.floorDB, -120);
    EXPECT_EQ(m.maxDB, -100);
}

TEST(AudioLevelAnalyzer, FloorIsThe20thPercentileOfTheFrames)
{
    struct Case {
        const char* what;
        std::vector<qint16> samples;
        double floorDB;
        double maxDB;
        int activeFrames;
    };
    // Amplitudes near -59.9, -50.3, -39.7, -30 and -20 dB, in shuffled order.
    const int a60 = 33, a50 = 100, a40 = 340, a30 = 1036, a20 = 3277;
    const Case cases[] = {
        {"five frames: index 1", frames({a20, a60, a40, a30, a50}), levelOf(a50), levelOf(a20), 3},
        {"four frames: the smallest", frames({a30, a60, a50, a20}), levelOf(a60), levelOf(a20), 2},
        {"one frame", frames({a40}), levelOf(a40), levelOf(a40), 0},
        {"ten frames: index 2", frames({a20, a60, a60, a50, a50, a50, a50, a40, a60, a30}),
            levelOf(a60), levelOf(a20), 3},
        {"nine frames: index 1", frames({a20, a60, a50, a50, a50, a50, a50, a50, a50}),
            levelOf(a50), levelOf(a20), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(c.samples);
        EXPECT_NEAR(m.floorDB, c.floorDB, 1e-9);
        EXPECT_NEAR(m.maxDB, c.maxDB, 1e-9);
        EXPECT_EQ(m.activeFrames, c.activeFrames);
    }
}

// Squares summing to 1,000 and to 10,000 give frame levels exactly 10 dB apart in
// floating point; 9,999 stays just below.
TEST(AudioLevelAnalyzer, AFrameExactly10dBAboveTheFloorIsActive)
{
    const auto floorFrame = frameOf({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    const auto samples = joined(
        {floorFrame, floorFrame, frameOf({100}), floorFrame, frameOf({99, 14, 1, 1}), floorFrame});
    const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(samples);
    ASSERT_EQ(m.maxDB, m.floorDB + 10);
    EXPECT_EQ(m.activeFrames, 1);
}

// Sample sets chosen so that the sums of squares are exact: 3,978 samples of 944 and
// 6,022 of 1,008 have an rms of exactly 0.03; 1,552 of 128 and 1,648 of 384 followed by
// 12,425 zeros (15,625 in all) exactly 0.004.
TEST(AudioLevelAnalyzer, SilenceRuleBoundaries)
{
    std::vector<qint16> rmsAt003;
    appendTone(rmsAt003, 3978, 944);
    appendTone(rmsAt003, 6022, 1008);
    std::vector<qint16> rmsBelow003 = rmsAt003;
    rmsBelow003.back() = 1007;

    std::vector<qint16> twoLoudFramesAt0004;
    appendTone(twoLoudFramesAt0004, 1552, 128);
    appendTone(twoLoudFramesAt0004, 1648, 384);
    twoLoudFramesAt0004.resize(15625, 0);
    std::vector<qint16> twoLoudFramesBelow0004 = twoLoudFramesAt0004;
    twoLoudFramesBelow0004[3199] = 383;

    // One frame of about -21 dB among nine zero frames: rms just under 0.03.
    const std::vector<qint16> oneLoudFrame = frames({0, 0, 0, 0, 3000, 0, 0, 0, 0, 0});
    const std::vector<qint16> twoLoudFrames = frames({0, 0, 0, 0, 3000, 0, 3000, 0, 0, 0});

    struct Case {
        const char* what;
        const std::vector<qint16>& samples;
        int activeFrames;
        bool silent;
    };
    const Case cases[] = {
        {"steady tone, rms exactly 0.03", rmsAt003, 0, false},
        {"steady tone, rms just below 0.03", rmsBelow003, 0, true},
        {"two loud frames, rms exactly 0.004", twoLoudFramesAt0004, 2, false},
        {"two loud frames, rms just below 0.004", twoLoudFramesBelow0004, 2, true},
        {"exactly one active frame", oneLoudFrame, 1, true},
        {"two active frames", twoLoudFrames, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(c.samples);
        EXPECT_EQ(m.activeFrames, c.activeFrames);
        EXPECT_EQ(AudioLevelAnalyzer::isSilent(c.samples), c.silent)
            << "peak " << m.peak << " rms " << m.rms;
    }
    EXPECT_EQ(AudioLevelAnalyzer::measure(rmsAt003).rms, 0.03);
    EXPECT_EQ(AudioLevelAnalyzer::measure(twoLoudFramesAt0004).rms, 0.004);
}

namespace {

// Builds RIFF files chunk by chunk; sizes can be given falsely on purpose.
class Riff {
public:
    explicit Riff(const char* form = "WAVE") { m_bytes = QByteArray("RIFF") + le32(0) + form; }

    Riff& chunk(const char* id, const QByteArray& body, bool pad = true)
    {
        return chunkDeclaring(id, quint32(body.size()), body, pad);
    }
    Riff& chunkDeclaring(const char* id, quint32 declared, const QByteArray& body, bool pad = true)
    {
        m_bytes += QByteArray(id, 4) + le32(declared) + body;
        if (pad && body.size() % 2)
            m_bytes += '\0';
        return *this;
    }
    Riff& fmt(quint16 tag, quint16 bits, quint16 channels = 1)
    {
        QByteArray body;
        body += le16(tag) + le16(channels) + le32(16000) + le32(16000 * channels * bits / 8)
            + le16(channels * bits / 8) + le16(bits);
        return chunk("fmt ", body);
    }
    Riff& data(const std::vector<qint16>& samples)
    {
        QByteArray body;
        for (const qint16 s : samples)
            body += le16(quint16(s));
        return chunk("data", body);
    }
    QByteArray bytes() const
    {
        QByteArray out = m_bytes;
        qToLittleEndian(quint32(out.size() - 8), out.data() + 4);
        return out;
    }

    static QByteArray le16(quint16 v)
    {
        QByteArray b(2, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray le32(quint32 v)
    {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }

private:
    QByteArray m_bytes;
};

} // namespace

TEST(AudioLevelAnalyzer, ReadsSamplesFromWellFormedFiles)
{
    const std::vector<qint16> samples = {0, 1, -1, 32767, -32768, 1234};
    struct Case {
        const char* what;
        QByteArray wav;
        std::vector<qint16> expected;
    };
    QByteArray fmt18;
    fmt18 += Riff::le16(1) + Riff::le16(1) + Riff::le32(16000) + Riff::le32(32000) + Riff::le16(2)
        + Riff::le16(16) + Riff::le16(0);
    const Case cases[] = {
        {"our own encoder", WavEncoder::encode(samples, 16000, 1), samples},
        {"odd LIST chunk before data, pad byte skipped",
            Riff().fmt(1, 16).chunk("LIST", "INFOabc").data(samples).bytes(), samples},
        {"unknown chunk before fmt", Riff().chunk("junk", "1234").fmt(1, 16).data(samples).bytes(),
            samples},
        {"format chunk longer than 16 bytes", Riff().chunk("fmt ", fmt18).data(samples).bytes(),
            samples},
        {"a later fmt overrides an unusable one",
            Riff().fmt(3, 32).fmt(1, 16).data(samples).bytes(), samples},
        {"stereo gives its interleaved samples", Riff().fmt(1, 16, 2).data(samples).bytes(),
            samples},
        {"empty data chunk", Riff().fmt(1, 16).data({}).bytes(), {}},
        {"chunks after data are not looked at",
            Riff().fmt(1, 16).data(samples).chunkDeclaring("bad ", 0xFFFFFFFF, "").bytes(),
            samples},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = AudioLevelAnalyzer::samples(c.wav);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.expected);
    }
}

TEST(AudioLevelAnalyzer, RejectsMalformedFiles)
{
    const std::vector<qint16> samples = {5, 6, 7, 8};
    const QByteArray good = Riff().fmt(1, 16).data(samples).bytes();
    QByteArray shortFmt;
    shortFmt
        += Riff::le16(1) + Riff::le16(1) + Riff::le32(16000) + Riff::le32(32000) + Riff::le16(2);
    struct Case {
        const char* what;
        QByteArray wav;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"11 bytes", good.left(11)},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"not WAVE", Riff("RMID").fmt(1, 16).data(samples).bytes()},
        {"8-bit", Riff().fmt(1, 8).data(samples).bytes()},
        {"format tag 3", Riff().fmt(3, 16).data(samples).bytes()},
        {"data before fmt", Riff().data(samples).fmt(1, 16).bytes()},
        {"no fmt at all", Riff().data(samples).bytes()},
        {"fmt shorter than 16 bytes", Riff().chunk("fmt ", shortFmt).data(samples).bytes()},
        {"odd data size", Riff().fmt(1, 16).chunk("data", "abc").bytes()},
        {"truncated data body", good.left(good.size() - 1)},
        {"truncated chunk header", Riff().fmt(1, 16).bytes() + "da"},
        {"no data chunk", Riff().fmt(1, 16).chunk("LIST", "abcd").bytes()},
        {"odd chunk whose pad byte is missing before data",
            Riff().fmt(1, 16).chunk("LIST", "abc", false).data(samples).bytes()},
        // A size near 4 GiB must not wrap the position back into the file.
        {"chunk size 0xFFFFFFF8",
            Riff().fmt(1, 16).chunkDeclaring("LIST", 0xFFFFFFF8, "").data(samples).bytes()},
        {"chunk size 0xFFFFFFFF",
            Riff().fmt(1, 16).chunkDeclaring("LIST", 0xFFFFFFFF, "").data(samples).bytes()},
        {"data size 0xFFFFFFFE",
            Riff().fmt(1, 16).chunkDeclaring("data", 0xFFFFFFFE, "abcd").bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AudioLevelAnalyzer::samples(c.wav), std::nullopt);
    }
}

class AudioLevelAnalyzerWithSox : public test::TempDataDir { };

// Our peak and rms levels against sox's "Pk lev dB" and "RMS lev dB" on a file sox made.
TEST_F(AudioLevelAnalyzerWithSox, AgreesWithSoxStats)
{
    const auto sox = test::findTool(QStringLiteral("sox"));
    if (!sox)
        GTEST_SKIP() << "sox is not installed";
    struct Case {
        const char* what;
        QStringList synth;
    };
    const Case cases[] = {
        {"440 Hz sine at half scale", {"synth", "2.3", "sine", "440", "vol", "0.5"}},
        {"quiet 1 kHz sine", {"synth", "1", "sine", "1000", "vol", "0.01"}},
        {"two tones with fading",
            {"synth", "3", "sine", "300", "sine", "2500", "fade", "0.5", "3", "1"}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("tone%1.wav").arg(index++));
        QStringList make
            = {"-D", "-n", "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", file};
        make += c.synth;
        const auto made = test::runTool(*sox, make);
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();

        const auto stats = test::runTool(*sox, {file, "-n", "stats"});
        ASSERT_EQ(stats.exitCode, 0) << stats.standardError.toStdString();
        const QString report = QString::fromUtf8(stats.standardError);
        const auto value = [&](const char* label) {
            const QRegularExpression line(QStringLiteral("^%1\\s+(-?[0-9.]+)").arg(label),
                QRegularExpression::MultilineOption);
            const auto match = line.match(report);
            EXPECT_TRUE(match.hasMatch()) << label << " missing in:\n" << report.toStdString();
            return match.captured(1).toDouble();
        };

        const auto samples = AudioLevelAnalyzer::samples(readFile(file.section('/', -1)));
        ASSERT_TRUE(samples.has_value());
        const AudioLevelMeasurement m = AudioLevelAnalyzer::measure(*samples);
        EXPECT_NEAR(20 * std::log10(m.peak), value("Pk lev dB"), 0.01);
        EXPECT_NEAR(20 * std::log10(m.rms), value("RMS lev dB"), 0.01);
    }
}
