#include "Shell/Updates/Updates.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// No check runs until the updater starts one, so no event of a check's cycle moves the
// state off idle or tells the banner anything.
TEST(UpdatesAlone, EveryEventLeavesAnIdleCheckIdleAndQuiet)
{
    Updates updates;
    QSignalSpy changed(&updates, &Updates::updateCheckChanged);
    QSignalSpy dismissed(&updates, &Updates::dismissedUpdateBannerVersionChanged);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::pair<const char*, UpdateCheckEvent> events[] = {
        {"userRequested", UpdateCheckEvent::userRequested()},
        {"foundUpdate", UpdateCheckEvent::foundUpdate(QStringLiteral("2.0"))},
        {"noUpdate", UpdateCheckEvent::noUpdate()},
        {"tick", UpdateCheckEvent::tick(now)},
        {"cycleFinished", UpdateCheckEvent::cycleFinished()},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        updates.reduceUpdateCheck(event, now);
        EXPECT_EQ(updates.updateCheck(), UpdateCheckState::idle());
    }
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(dismissed.size(), 0);
    EXPECT_EQ(updates.dismissedUpdateBannerVersion(), std::nullopt);
}

} // namespace
