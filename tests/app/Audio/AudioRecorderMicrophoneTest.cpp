// test-labels: audio
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioOperationError.h"
#include "Audio/AudioRecorder.h"
#include "Audio/RecorderError.h"
#include "Storage/AppLogger.h"

#include "support/ExternalTool.h"
#include "support/Mocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace vocapel;
using namespace vocapel::test;

namespace {

std::vector<qint16> pcmSamples(const QByteArray& wav, qsizetype dataOffset)
{
    std::vector<qint16> samples;
    for (qsizetype at = dataOffset; at + 1 < wav.size(); at += 2)
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + at));
    return samples;
}

// The first and one past the last sample louder than `threshold`.
std::pair<size_t, size_t> audibleSpan(const std::vector<qint16>& samples, int threshold)
{
    size_t first = samples.size();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(static_cast<int>(samples[i])) > threshold) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    return first < last ? std::pair{first, last} : std::pair{size_t{0}, size_t{0}};
}

double rms(const std::vector<qint16>& samples, size_t begin, size_t end)
{
    double sum = 0;
    for (size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

// Seconds of the span's 10 ms windows whose level is above `threshold`.
double audibleSeconds(const std::vector<qint16>& samples, size_t first, size_t last, int threshold)
{
    constexpr size_t window = 160;
    size_t audible = 0;
    for (size_t begin = first; begin < last; begin += window) {
        if (rms(samples, begin, std::min(begin + window, last)) > threshold)
            ++audible;
    }
    return static_cast<double>(audible * window) / 16000;
}

// What one recording delivered: the callbacks run on the capture thread.
struct Take {
    RecordedAudio recorded;
    std::vector<qint16> samples;
    size_t levels = 0;
    QList<QByteArray> chunks;
    // From just before the start to just after the stop.
    double seconds = 0;
};

class MicrophoneRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(findTool(QStringLiteral("paplay"))) << "paplay is not installed";
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString makeTone(double seconds)
    {
        const QString file = path(QStringLiteral("tone.wav"));
        const ToolRun run = runTool(QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                QStringLiteral("16"), file, QStringLiteral("synth"), QString::number(seconds),
                QStringLiteral("sine"), QStringLiteral("440"), QStringLiteral("vol"),
                QStringLiteral("0.5")});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return file;
    }

    static void play(const QString& file)
    {
        const ToolRun run = runTool(QStringLiteral("paplay"),
            {QStringLiteral("-d"), QStringLiteral("vsink"), QStringLiteral("--latency-msec=400"),
                file});
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }

    // Starts the recorder, plays the file into the virtual microphone and stops.
    static Take record(AudioRecorder& recorder, const QString& uid, const QString& file)
    {
        Take take;
        std::mutex lock;
        QElapsedTimer running;
        running.start();
        recorder.start(
            uid,
            [&](float) {
                std::lock_guard guard(lock);
                ++take.levels;
            },
            [&](const QByteArray& chunk) {
                std::lock_guard guard(lock);
                take.chunks.append(chunk);
            });
        // Play once the capture delivers, and stop once another 0.3 s of audio has come in
        // after the player ended, so the tail that was still on its way is kept.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.bufferedSampleCount() > 0; }, 30000));
        play(file);
        const qint64 atEnd = recorder.bufferedSampleCount();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return recorder.bufferedSampleCount() >= atEnd + 3 * 1600; }, 30000));
        take.recorded = recorder.stop();
        take.seconds = static_cast<double>(running.elapsed()) / 1000;
        if (take.recorded.audio)
            take.samples = pcmSamples(*take.recorded.audio, 44);
        return take;
    }

    static void expectWellFormed(const Take& take)
    {
        ASSERT_TRUE(take.recorded.audio.has_value());
        const QByteArray& wav = *take.recorded.audio;
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 16000u); // 16 kHz
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16); // 16-bit
        EXPECT_DOUBLE_EQ(take.recorded.duration, static_cast<double>(take.samples.size()) / 16000);
        // One level and one chunk per 100 ms of audio.
        EXPECT_EQ(take.levels, take.samples.size() / 1600);
        EXPECT_EQ(static_cast<size_t>(take.chunks.size()), take.samples.size() / 1600);
        for (const QByteArray& chunk : take.chunks)
            EXPECT_EQ(chunk.size(), 3200);
    }

    static void expectTone(const Take& take, double seconds)
    {
        const auto [first, last] = audibleSpan(take.samples, 2000);
        ASSERT_LT(first, last) << "the recording is silent";
        // Nothing cut off and nothing doubled. A loaded machine may stretch the playback
        // with short gaps of silence, so the tone's length is what was heard, not the span.
        const double heard = audibleSeconds(take.samples, first, last, 2000);
        EXPECT_GT(heard, seconds - 0.03);
        EXPECT_LT(heard, seconds + 0.25);
        EXPECT_GT(rms(take.samples, first, last), 5000);
        const double frequency = toneFrequency(take.samples, first, last);
        EXPECT_NEAR(frequency, 440.0, 440.0 * 0.03);
    }

    // 16 kHz over the median distance of rising zero crossings (placed between samples
    // by linear interpolation). A crossing counts only after the signal went below
    // -1,000 again, and the median ignores the odd period stretched by a playback gap.
    static double toneFrequency(const std::vector<qint16>& samples, size_t first, size_t last)
    {
        std::vector<double> crossings;
        bool armed = false;
        for (size_t i = first + 1; i < last; ++i) {
            if (samples[i] < -1000)
                armed = true;
            if (armed && samples[i - 1] < 0 && samples[i] >= 0) {
                const double a = samples[i - 1];
                const double b = samples[i];
                crossings.push_back(static_cast<double>(i - 1) + (-a) / (b - a));
                armed = false;
            }
        }
        if (crossings.size() < 3)
            return 0;
        std::vector<double> periods;
        for (size_t i = 1; i < crossings.size(); ++i)
            periods.push_back(crossings[i] - crossings[i - 1]);
        std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
        return 16000.0 / periods[periods.size() / 2];
    }

    QTemporaryDir m_dir;
    AudioDeviceManager m_devices;
};

class MicrophoneRecordingPaths : public MicrophoneRecording,
                                 public ::testing::WithParamInterface<bool> { };

} // namespace

TEST_P(MicrophoneRecordingPaths, RecordsAToneAs16kHzMono)
{
    AppLogger logger(path(QString()));
    AudioRecorder recorder(m_devices, logger, AudioRecorder::Options{GetParam()});
    const Take take = record(recorder, QString(), makeTone(1.5));
    expectWellFormed(take);
    expectTone(take, 1.5);

    static const QRegularExpression line(QStringLiteral(
        "recorder: input format [1-9][0-9]*\\.[0-9]Hz [1-9][0-9]*ch device=default$"));
    EXPECT_TRUE(line.match(logger.tail(1)).hasMatch()) << logger.tail(1).toStdString();
}

TEST_P(MicrophoneRecordingPaths, RecordsJapaneseSpeech)
{
    const QString speech = path(QStringLiteral("speech.wav"));
    const ToolRun made = runTool(QStringLiteral("espeak-ng"),
        {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("-w"), speech,
            QStringLiteral("きょうはいいてんきですね")});
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    QFile file(speech);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    const auto sourceRate = qFromLittleEndian<quint32>(source.constData() + 24);
    const std::vector<qint16> sourceSamples = pcmSamples(source, 44);
    const auto [sourceFirst, sourceLast] = audibleSpan(sourceSamples, 300);
    const double spoken = static_cast<double>(sourceLast - sourceFirst) / sourceRate;
    ASSERT_GT(spoken, 0.5);

    AudioRecorder recorder(m_devices, AudioRecorder::Options{GetParam()});
    const Take take = record(recorder, QString(), speech);
    expectWellFormed(take);
    const auto [first, last] = audibleSpan(take.samples, 300);
    ASSERT_LT(first, last) << "the recording is silent";
    const double heard = static_cast<double>(last - first) / 16000;
    EXPECT_GT(heard, spoken * 0.9);
    EXPECT_LT(heard, spoken * 1.25);
    EXPECT_GT(rms(take.samples, first, last), 0.5 * rms(sourceSamples, sourceFirst, sourceLast));
}

INSTANTIATE_TEST_SUITE_P(DirectAndConverted, MicrophoneRecordingPaths, ::testing::Bool(),
    [](const auto& info) { return info.param ? std::string("Converted") : std::string("Direct"); });

TEST_F(MicrophoneRecording, RecordsFromTheDefaultWhenTheDeviceIsUnknown)
{
    // One recorder, several recordings: each holds only its own audio.
    AppLogger logger(path(QString()));
    AudioRecorder recorder(m_devices, logger);
    const QString tone = makeTone(0.8);
    for (const QString& uid :
        {QStringLiteral("no-such-microphone"), QStringLiteral("vmic"), QString()}) {
        SCOPED_TRACE(uid.toStdString());
        const Take take = record(recorder, uid, tone);
        expectWellFormed(take);
        expectTone(take, 0.8);
        // Audio left from the take before would make it longer than the time it ran.
        EXPECT_LE(take.recorded.duration, take.seconds * 1.02 + 0.1);
        EXPECT_TRUE(logger.tail(1).endsWith(
            QStringLiteral("ch device=") + (uid.isEmpty() ? QStringLiteral("default") : uid)));
    }
}

TEST_F(MicrophoneRecording, KeepsTheDefaultWhenTheDevicesCannotBeListed)
{
    ::testing::StrictMock<MockInputDeviceListing> failing;
    EXPECT_CALL(failing, inputDevices())
        .WillOnce(::testing::Throw(
            AudioOperationError(QStringLiteral("オーディオデバイス一覧の取得"), -1)));
    AudioRecorder recorder(failing);
    const Take take = record(recorder, QStringLiteral("vmic"), makeTone(0.8));
    expectWellFormed(take);
    expectTone(take, 0.8);
}

// Runs itself again with PULSE_SERVER pointing at nothing: Qt binds the sound server
// once per process.
TEST(MicrophoneWithoutSoundServer, StartFailsWithFormatUnavailable)
{
    if (qEnvironmentVariableIsEmpty("VOCAPEL_NO_SOUND_SERVER_CHILD")) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VOCAPEL_NO_SOUND_SERVER_CHILD"), dir.path());
        environment.insert(QStringLiteral("PULSE_SERVER"),
            QStringLiteral("unix:") + dir.filePath(QStringLiteral("nothing")));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral(
                "--gtest_filter=MicrophoneWithoutSoundServer.StartFailsWithFormatUnavailable")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    AppLogger logger(qEnvironmentVariable("VOCAPEL_NO_SOUND_SERVER_CHILD"));
    AudioDeviceManager devices;
    AudioRecorder recorder(devices, logger);
    try {
        recorder.start(
            QString(), [](float) {}, nullptr);
        FAIL() << "start succeeded without a sound server";
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.kind(), RecorderError::Kind::formatUnavailable);
        EXPECT_EQ(error.description(), QStringLiteral("マイクを開けません"));
    }
    EXPECT_EQ(logger.tail(5), logger.tail(1));
    EXPECT_TRUE(
        logger.tail(1).endsWith(QStringLiteral("recorder: input format 0.0Hz 0ch device=default")))
        << logger.tail(1).toStdString();
    const RecordedAudio nothing = recorder.stop();
    EXPECT_FALSE(nothing.audio.has_value());
}
