#include "CommandLineKeys.h"
#include "CommandLineProbes.h"
#include "CommandLineServices.h"

#include "Providers/Gemini/GeminiQuotaProbeClient.h"
#include "Providers/Gemini/QuotaProbePlan.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/ModelCatalog.h"
#include "Storage/AppLogger.h"

#include <QDateTime>
#include <QTimeZone>

namespace vocapel::CommandLineProbes {

namespace {

// The dictation model; a live model cannot answer a generateContent request, so the
// recommended model stands in for it.
QString probedModel(const AppConfig& config)
{
    const ModelSelection selection = ModelCatalog::selection(config.model, ModelUse::dictate);
    if (selection.preset && selection.preset->kind == ModelKind::transcribeLive)
        return ModelCatalog::recommendedModelID();
    return ModelCatalog::resolve(config.model, ModelUse::dictate);
}

} // namespace

bool runQuotaProbe(const QStringList& arguments, DataStore& store, CommandLineServices& services)
{
    const std::optional<qint64> rounds = quotaProbeRounds(arguments);
    if (!rounds) {
        services.writeLine(CommandLineMessages::quotaUsage());
        return false;
    }

    // The keyring only: this probe never falls back to ".env".
    const std::optional<QString> key = APIKeyStartupPolicy::normalized(
        CommandLineKeys::fromKeychain(*services.geminiKeychain, store));
    if (!key) {
        services.writeLine(CommandLineMessages::quotaMissingKey());
        return false;
    }

    const QString model = probedModel(store.loadConfig());
    const std::shared_ptr<AppLogger> logger = store.logger();
    const GeminiGenerateContext context(
        QStringLiteral("quota-probe"), 0, [logger](const QString& line) { logger->log(line); });
    const std::unique_ptr<GeminiClient> client = services.makeGeminiClient();
    GeminiQuotaProbeClient probe(*client, model, *key, context);

    const QuotaProbeReport report = QuotaProbePlan::run(
        *rounds, probe, [] { return QDateTime::currentDateTime(); }, QTimeZone::systemTimeZone(),
        [&services](qint64 seconds) { services.sleep(std::chrono::seconds(seconds)); });

    const QString table = QuotaProbePlan::formatTable(report.rounds);
    services.writeLine(table);
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            logger->log(line);
    }
    if (report.terminalMessage) {
        services.writeLine(*report.terminalMessage);
        logger->log(*report.terminalMessage);
    }
    return true;
}

} // namespace vocapel::CommandLineProbes
