// The crash-report preference chosen in the crash alert.

#include "State/AppState.h"

#include "Settings/CrashReportPolicy.h"
#include "Storage/DataStore.h"

namespace vocapel {

void AppState::applyCrashReportPolicyFromPrompt(const QString& policy)
{
    AppConfig updated = m_config;
    updated.crashReportPolicy = CrashReportPolicy::normalized(policy);
    try {
        m_store->saveConfig(updated);
    } catch (const std::exception&) {
        log(QStringLiteral("crash report policy save FAILED"));
        return;
    }
    setConfig(updated);
}

} // namespace vocapel
