#include "UpdateChecks.h"

#include "Updater.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateAddressMessages.h"
#include "Shell/Updates/UpdateCheckError.h"
#include "Shell/Updates/Updates.h"
#include "Storage/AppLogger.h"
#include "Storage/UserDefaults.h"

#include <QDateTime>
#include <QSettings>

namespace vocapel {

UpdateChecks::UpdateChecks(Updates& updates, Services services, QObject* parent)
    : QObject(parent)
    , m_updates(&updates)
    , m_http(std::move(services.http))
    , m_defaults(std::move(services.defaults))
    , m_logger(std::move(services.logger))
    , m_guide(std::move(services.alerts), std::move(services.workspace), m_defaults)
{
    connect(&updates, &Updates::updateCheckRequested, this, &UpdateChecks::checkForUpdates);
    connect(&updates, &Updates::updateGuidanceRequested, &m_guide,
        [this](const QString& version, const QUrl& releasePage,
            std::optional<AddressRefusal> releasePageRefusal) {
            m_guide.offer(version, releasePage, releasePageRefusal);
        });
}

UpdateChecks::~UpdateChecks() = default;

void UpdateChecks::start()
{
    if (m_updater)
        return;
    m_updater = std::make_unique<Updater>(m_http,
        ReleaseNotesVersionPolicy::currentVersionOfApplication(),
        m_defaults ? Updater::feedFromSettings(*m_defaults) : std::nullopt);
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, this,
        &UpdateChecks::canCheckForUpdatesChanged);
    connect(m_updater.get(), &Updater::foundUpdate, this,
        [this](const QString& version, const QUrl& releasePage,
            std::optional<AddressRefusal> releasePageRefusal) {
            if (!m_updates)
                return;
            if (releasePageRefusal)
                log(QStringLiteral("update: release page link refused (")
                    + UpdateAddressMessages::logReason(*releasePageRefusal) + QStringLiteral(")"));
            const UpdateCheckState& before = m_updates->updateCheck();
            const bool userAsked = before.isChecking() && before.userInitiated;
            apply(UpdateCheckEvent::foundUpdate(version, releasePage, releasePageRefusal));
            // Not waited for: the check's cycle ends while the alert is open.
            m_guide.announce(version, releasePage, userAsked, releasePageRefusal);
        });
    connect(
        m_updater.get(), &Updater::noUpdate, this, [this] { apply(UpdateCheckEvent::noUpdate()); });
    connect(m_updater.get(), &Updater::aborted, this, [this](const std::exception_ptr& error) {
        apply(UpdateCheckEvent::aborted(
            UpdateCheckError::classify(error, UpdaterError::noUpdateCode)));
    });
    connect(m_updater.get(), &Updater::cycleFinished, this,
        [this] { apply(UpdateCheckEvent::cycleFinished()); });
    const std::optional<AddressRefusal> refusal
        = m_defaults ? Updater::feedRefusal(*m_defaults) : std::nullopt;
    if (refusal)
        log(QStringLiteral("update: feed address refused (")
            + UpdateAddressMessages::logReason(*refusal) + QStringLiteral("): ")
            + Updater::feedForLog(*m_defaults));
    if (m_updates)
        m_updates->updaterStarted(m_updater->hasFeed(), refusal,
            m_defaults ? UserDefaults::fileName(*m_defaults) : QString());
    m_updater->start();
}

void UpdateChecks::checkForUpdates()
{
    // Without a feed a check could only time out.
    if (!m_updater || !m_updater->hasFeed())
        return;
    apply(UpdateCheckEvent::userRequested());
    m_updater->checkForUpdates();
}

bool UpdateChecks::canCheckForUpdates() const
{
    return m_updater && m_updater->canCheckForUpdates();
}

void UpdateChecks::log(const QString& line) const
{
    if (m_logger)
        m_logger->log(line);
}

void UpdateChecks::apply(const UpdateCheckEvent& event)
{
    if (m_updates)
        m_updates->reduceUpdateCheck(event, QDateTime::currentDateTime());
}

} // namespace vocapel
