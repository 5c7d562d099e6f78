// The request body of a long recording sent as WAV: serialising it should cost little
// more than the base64 encoding it cannot avoid. Prints both times and their ratio; exits
// with status 1 when the body takes more than three times as long as the encoding alone.
#include "Audio/WavEncoder.h"
#include "Providers/Gemini/GeminiRequestBody.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace vocapel;

namespace {

constexpr int sampleRate = 16000;
constexpr int seconds = 540;
constexpr int repetitions = 7;

QByteArray speechLikeWav()
{
    std::vector<qint16> samples(std::size_t(sampleRate) * seconds);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / sampleRate;
        const double voice = 6000.0 * std::sin(2 * M_PI * 180.0 * t) * std::sin(2 * M_PI * 3.0 * t);
        samples[i] = qint16(std::clamp(voice + noise(random), -32768.0, 32767.0));
    }
    return WavEncoder::encode(samples, sampleRate, 1);
}

// The fastest of several runs, in seconds; `sink` keeps the work from being optimised away.
double fastest(const std::function<qsizetype()>& work, qsizetype& sink)
{
    double best = 1e9;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        sink += work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main()
{
    const QByteArray wav = speechLikeWav();
    const QString prompt = QString(4000, QChar(0x3042));
    qsizetype sink = 0;

    const double base64 = fastest([&] { return wav.toBase64().size(); }, sink);
    const double body = fastest(
        [&] {
            return GeminiRequestBody::audio(
                wav, QStringLiteral("audio/wav"), prompt, QStringLiteral("low"))
                .size();
        },
        sink);

    const double ratio = body / base64;
    std::printf("gemini_body: %.1f MB WAV, base64 %.1f ms, request body %.1f ms, ratio %.2f "
                "(limit 3.00) [%lld]\n",
        double(wav.size()) / 1e6, base64 * 1e3, body * 1e3, ratio,
        static_cast<long long>(sink % 10));
    return ratio <= 3.0 ? 0 : 1;
}
