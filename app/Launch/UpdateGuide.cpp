#include "UpdateGuide.h"

#include "LaunchGuards.h"

#include "Shell/Updates/Appcast.h"
#include "Shell/Updates/UpdateAddressMessages.h"
#include "Shell/WorkspaceOpening.h"

#include <QSettings>

namespace vocapel {

namespace {

// A page from the feed the program may open, or none.
QUrl openable(const QUrl& page)
{
    return Appcast::isAllowedAddress(page) ? page : QUrl();
}

} // namespace

UpdateGuide::UpdateGuide(std::shared_ptr<AlertPresenting> alerts,
    std::shared_ptr<WorkspaceOpening> workspace, std::shared_ptr<QSettings> defaults,
    QObject* parent)
    : QObject(parent)
    , m_alerts(std::move(alerts))
    , m_workspace(std::move(workspace))
    , m_defaults(std::move(defaults))
{
}

AlertRequest UpdateGuide::alert(const QString& version, const QUrl& releasePage,
    std::optional<AddressRefusal> releasePageRefusal)
{
    AlertRequest alert;
    // The news is the headline: it also gives the box a width that keeps an address whole.
    alert.messageText = QStringLiteral("新しいバージョン %1 が公開されています").arg(version);
    const QUrl page = openable(releasePage);
    // A page handed over as it stood in the feed is refused here all the same.
    if (!releasePageRefusal && !releasePage.isEmpty())
        releasePageRefusal = Appcast::addressRefusal(releasePage);
    if (page.isEmpty() && releasePageRefusal) {
        alert.informativeText = UpdateAddressMessages::releaseLinkRefused(*releasePageRefusal);
        alert.buttons = {QStringLiteral("OK")};
        return alert;
    }
    if (page.isEmpty()) {
        alert.informativeText = QStringLiteral(
            "アップデート情報に配布ページが示されていないため、"
            "このボカペルを入手したところから新しいバージョンを入手してください。");
        alert.buttons = {QStringLiteral("OK")};
        return alert;
    }
    alert.informativeText = QStringLiteral("配布ページから入手してください:\n") + page.toString();
    alert.buttons = {QStringLiteral("配布ページを開く"), QStringLiteral("閉じる")};
    return alert;
}

bool UpdateGuide::offer(const QString& version, const QUrl& releasePage,
    std::optional<AddressRefusal> releasePageRefusal)
{
    if (m_alertOpen)
        return false;
    m_alertOpen = true;
    const QUrl page = openable(releasePage);
    m_alerts->ask(alert(version, releasePage, releasePageRefusal), this,
        [this, page](const AlertResponse& response) {
            m_alertOpen = false;
            if (response.button == 0 && !page.isEmpty())
                open(page);
        });
    return true;
}

void UpdateGuide::announce(const QString& version, const QUrl& releasePage, bool userAsked,
    std::optional<AddressRefusal> releasePageRefusal)
{
    const QString key = announcedVersionSettingsKey();
    if (!userAsked && m_defaults && m_defaults->value(key).toString() == version)
        return;
    if (!offer(version, releasePage, releasePageRefusal) || !m_defaults)
        return;
    m_defaults->setValue(key, version);
    m_defaults->sync();
}

void UpdateGuide::open(const QUrl& page)
{
    if (m_workspace && m_workspace->open(page))
        return;
    // With no browser to take it the user still gets the address, to open by hand.
    m_alerts->ask(
        LaunchGuards::warningAlert(LaunchGuards::browserDidNotOpenNotice(page)), this, nullptr);
}

} // namespace vocapel
