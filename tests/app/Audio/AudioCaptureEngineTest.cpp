// test-labels: audio
#include "Audio/AudioCaptureEngine.h"
#include "Audio/PcmConverter.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(AudioCaptureEngine, DeliversWholeFramesUntilStopped)
{
    AudioCaptureEngine engine;
    EXPECT_EQ(engine.inputDevice().id(), QByteArray("vmic"));
    EXPECT_FALSE(engine.isRunning());

    QAudioFormat stereo;
    stereo.setSampleRate(44100);
    stereo.setChannelCount(2);
    stereo.setSampleFormat(QAudioFormat::Int16);
    std::atomic<qint64> frames = 0;
    std::atomic<qint64> largest = 0;
    std::atomic<bool> wrongThread = false;
    QElapsedTimer running;
    running.start();
    const auto error
        = engine.start(stereo, 1600, [&](const char*, qsizetype count, const QAudioFormat& format) {
              if (QThread::currentThread()->objectName() != QStringLiteral("vocapel-capture")
                  || format != stereo)
                  wrongThread = true;
              frames += count;
              largest = std::max<qint64>(largest, count);
          });
    ASSERT_FALSE(error.has_value()) << error->description().toStdString();
    EXPECT_TRUE(engine.isRunning());
    // Half a second of audio, however long the machine takes to deliver it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.load() >= 44100 / 2; }, 30000));
    engine.stop();
    const double seconds = static_cast<double>(running.elapsed()) / 1000;
    EXPECT_FALSE(engine.isRunning());
    const qint64 afterStop = frames;
    // However slow the machine, a source delivers no more audio than the time it ran gave
    // it (a little more for the clocks' drift and one part delivered at once).
    EXPECT_GE(afterStop, 44100 / 2);
    EXPECT_LE(static_cast<double>(afterStop), seconds * 44100 * 1.02 + 1600);
    EXPECT_LE(largest.load(), 1600);
    EXPECT_FALSE(wrongThread.load());
    // Nothing arrives after the stop (a delivery would end this wait early).
    EXPECT_FALSE(QTest::qWaitFor([&] { return frames.load() != afterStop; }, 200));
    EXPECT_EQ(frames.load(), afterStop);
}

TEST(AudioCaptureEngine, ReportsASourceThatCannotOpen)
{
    AudioCaptureEngine engine;
    QAudioFormat unusable = PcmConverter::targetFormat();
    unusable.setSampleFormat(QAudioFormat::Unknown);
    std::atomic<bool> delivered = false;
    const auto error = engine.start(
        unusable, 1600, [&](const char*, qsizetype, const QAudioFormat&) { delivered = true; });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain(), QStringLiteral("QAudioSource"));
    EXPECT_EQ(error->description(), QStringLiteral("入力デバイスを開けませんでした"));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(QTest::qWaitFor([&] { return delivered.load(); }, 100));
    EXPECT_FALSE(delivered);
}
