#include "CommandLineKeys.h"
#include "CommandLineProbes.h"
#include "CommandLineServices.h"

#include "Audio/PCMChunker.h"
#include "Foundation/TextSupport.h"
#include "Live/LiveProbeAudio.h"
#include "Live/LiveTranscribeSetup.h"
#include "LiveProbeArguments.h"
#include "LiveProbeReporter.h"

#include <QUrl>

namespace vocapel::CommandLineProbes {

namespace {

constexpr std::chrono::milliseconds chunkPause{100};
constexpr std::chrono::milliseconds finishTimeout{1500};

QString seconds(double value)
{
    return TextSupport::formatFixed(value, 3);
}

} // namespace

bool runLiveProbe(const QStringList& arguments, DataStore& store, CommandLineServices& services)
{
    const std::optional<LiveProbeOptions> options = LiveProbeArguments::parse(arguments);
    if (!options) {
        services.writeLine(CommandLineMessages::liveUsage());
        return false;
    }

    const std::optional<QString> key = CommandLineKeys::usableKey(
        false, store, services, CommandLineMessages::geminiMissingKey());
    if (!key)
        return false;

    std::vector<qint16> samples;
    try {
        samples = LiveProbeAudio::samples(QUrl::fromLocalFile(options->path));
    } catch (const std::exception& error) {
        services.writeLine(CommandLineMessages::failure(error));
        return false;
    }
    // Only whole 100 ms chunks are streamed; a shorter remainder is dropped.
    const QList<QByteArray> chunks = PCMChunker().push(samples);

    const QStringList vocabulary = LiveTranscribeSetup::vocabulary(
        options->includesVocabulary ? store.loadDictionary() : QList<DictionaryEntry>());

    const double startedAt = LiveProbeReporter::wallClockSeconds();
    const auto sinceStart
        = [startedAt] { return LiveProbeReporter::wallClockSeconds() - startedAt; };
    LiveProbeReporter reporter(startedAt, services.writeLine);

    std::shared_ptr<LiveTranscribeClientProtocol> client;
    try {
        client = services.makeLiveClient(*key);
        client->start(vocabulary, options->mode,
            [&reporter](const LiveTranscribeEvent& event) { reporter.receive(event); });

        for (const QByteArray& chunk : chunks) {
            client->sendAudio(chunk);
            services.sleep(chunkPause);
            if (reporter.errorMessage()) {
                client->cancel();
                return false;
            }
            if (reporter.goAwayReceived())
                break;
        }
        if (reporter.errorMessage()) {
            client->cancel();
            return false;
        }

        services.writeLine(
            QStringLiteral("+") + seconds(sinceStart()) + QStringLiteral("s audioStreamEnd sent"));
        client->finishAudio(finishTimeout);
        services.writeLine(
            QStringLiteral("+") + seconds(sinceStart()) + QStringLiteral("s closed (code=1000)"));
    } catch (const std::exception& error) {
        if (client)
            client->cancel();
        // The reporter has already printed the session's own error.
        if (!reporter.errorMessage())
            services.writeLine(CommandLineMessages::failure(error));
        return false;
    }

    if (reporter.errorMessage())
        return false;
    services.writeLine(QStringLiteral("--- assembled ---"));
    services.writeLine(reporter.assembledText());
    const auto [finals, interims] = reporter.counts();
    services.writeLine(QStringLiteral("finals=") + TextSupport::formatFixed(double(finals), 0)
        + QStringLiteral(" interims=") + TextSupport::formatFixed(double(interims), 0)
        + QStringLiteral(" elapsed=") + seconds(sinceStart()) + QStringLiteral("s"));
    return true;
}

} // namespace vocapel::CommandLineProbes
