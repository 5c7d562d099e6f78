#include "Audio/Encoding/AudioDurationLoader.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/Encoding/MediaModuleError.h"
#include "Audio/PcmConverter.h"
#include "Live/LiveProbeAudio.h"

#include "support/TempDataDir.h"
#include "support/TestAudio.h"
#include "support/WithoutMediaModule.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QString missingModuleText = QStringLiteral(
    "音声処理モジュール（vocapel-media.so）が見つかりません。ボカペルを入れ直してください");

class WithoutTheMediaModule : public TempDataDir {
protected:
    // The error `operation` throws: a MediaModuleError with the Japanese text, nothing else.
    template <typename Operation> void expectModuleError(const char* name, Operation operation)
    {
        const qsizetype linesBefore = module.lines().size();
        try {
            operation();
            ADD_FAILURE() << name << ": no error";
        } catch (const MediaModuleError& error) {
            EXPECT_EQ(error.kind(), MediaModuleError::Kind::notFound) << name;
            EXPECT_EQ(error.description(), missingModuleText) << name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
        EXPECT_EQ(module.lines().mid(linesBefore),
            QStringList{"media module load FAILED: " + missingModuleText})
            << name;
    }

    WithoutMediaModule module;
};

TEST_F(WithoutTheMediaModule, EveryEncodeAndDecodeFailsWithTheJapaneseErrorAndALogLine)
{
    const QByteArray wav = toneWav(16000, 1, 1.0);
    writeFile("tone.wav", wav);
    const QUrl toneFile = QUrl::fromLocalFile(path("tone.wav"));

    expectModuleError("recording writer",
        [&] { M4ARecordingWriter().writeM4A(wav, QUrl::fromLocalFile(path("out.m4a"))); });
    EXPECT_FALSE(QFile::exists(path("out.m4a")));
    expectModuleError("live probe", [&] { LiveProbeAudio::samples(toneFile); });
    expectModuleError("stream encoder", [&] { M4AStreamEncoder(16000).finish(wav); });

    // These two never throw: an unknown length, and no converter (the recorder's own error).
    EXPECT_EQ(AudioDurationLoader().duration(toneFile), 0);
    QAudioFormat stereo;
    stereo.setSampleRate(48000);
    stereo.setChannelCount(2);
    stereo.setSampleFormat(QAudioFormat::Float);
    EXPECT_EQ(PcmConverter::create(stereo), nullptr);
    EXPECT_EQ(module.lines().filter("media module load FAILED: ").size(), 5);

    // The device's own target format needs no module.
    const std::unique_ptr<PcmConverter> passThrough
        = PcmConverter::create(PcmConverter::targetFormat());
    ASSERT_NE(passThrough, nullptr);
    EXPECT_TRUE(passThrough->isPassThrough());
}

} // namespace
