#include "Shell/Updates/UpdateCheckReducer.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

// Found by argument lookup, so a failed comparison shows both states.
namespace vocapel {

static std::ostream& operator<<(std::ostream& out, const UpdateCheckState& state)
{
    return out << int(state.kind) << " " << state.date.toString(Qt::ISODateWithMs).toStdString()
               << " user=" << state.userInitiated << " v=" << state.version.toStdString()
               << " m=" << state.message.toStdString()
               << " page=" << state.releasePage.toString().toStdString();
}

} // namespace vocapel

namespace {

const QDateTime earlier(QDate(2026, 3, 4), QTime(9, 0), QTimeZone::utc());
const QDateTime now(QDate(2026, 3, 5), QTime(12, 30), QTimeZone::utc());
const QString running = QStringLiteral("1.8.13");

UpdateCheckState reduce(const UpdateCheckState& state, const UpdateCheckEvent& event)
{
    return UpdateCheckReducer::reduce(state, event, now, running);
}

} // namespace

TEST(UpdateCheckReducer, EveryEventInEveryStateItMatters)
{
    const UpdateCheckState idle = UpdateCheckState::idle();
    const UpdateCheckState userCheck = UpdateCheckState::checking(earlier, true);
    const UpdateCheckState autoCheck = UpdateCheckState::checking(earlier, false);
    const UpdateCheckState upToDate = UpdateCheckState::upToDate("1.8.12", earlier, true);
    const UpdateCheckState available = UpdateCheckState::updateAvailable("1.9.0", earlier);
    const UpdateCheckState failed = UpdateCheckState::failed("確認できませんでした", earlier);
    const QString network = QStringLiteral("インターネットに接続できませんでした");
    struct Case {
        const char* name;
        UpdateCheckState given;
        UpdateCheckEvent event;
        UpdateCheckState expected;
    };
    const Case cases[] = {
        {"request while idle", idle, UpdateCheckEvent::userRequested(),
            UpdateCheckState::checking(now, true)},
        {"request while checking restarts the window", autoCheck, UpdateCheckEvent::userRequested(),
            UpdateCheckState::checking(now, true)},
        {"request after a failure", failed, UpdateCheckEvent::userRequested(),
            UpdateCheckState::checking(now, true)},
        {"found while idle", idle, UpdateCheckEvent::foundUpdate("2.0.0"),
            UpdateCheckState::updateAvailable("2.0.0", now)},
        {"found while checking", userCheck, UpdateCheckEvent::foundUpdate("2.0.0"),
            UpdateCheckState::updateAvailable("2.0.0", now)},
        {"late answer replaces a failure", failed, UpdateCheckEvent::foundUpdate("2.0.0"),
            UpdateCheckState::updateAvailable("2.0.0", now)},
        {"found with the release's page", available,
            UpdateCheckEvent::foundUpdate("2.0.0", QUrl("https://example.com/2.0.0")),
            UpdateCheckState::updateAvailable("2.0.0", now, QUrl("https://example.com/2.0.0"))},
        {"none after the user's check", userCheck, UpdateCheckEvent::noUpdate(),
            UpdateCheckState::upToDate(running, now, true)},
        {"none after an automatic check", autoCheck, UpdateCheckEvent::noUpdate(),
            UpdateCheckState::upToDate(running, now, false)},
        {"none while idle", idle, UpdateCheckEvent::noUpdate(),
            UpdateCheckState::upToDate(running, now, false)},
        {"none while up to date is dated anew", upToDate, UpdateCheckEvent::noUpdate(),
            UpdateCheckState::upToDate(running, now, false)},
        {"late none replaces a failure", failed, UpdateCheckEvent::noUpdate(),
            UpdateCheckState::upToDate(running, now, false)},
        {"aborted(noUpdate) keeps an earlier answer", upToDate,
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()), upToDate},
        {"aborted(noUpdate) after the user's check", userCheck,
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()),
            UpdateCheckState::upToDate(running, now, true)},
        {"aborted(noUpdate) while idle", idle,
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()),
            UpdateCheckState::upToDate(running, now, false)},
        {"aborted(noUpdate) after an update was found", available,
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()),
            UpdateCheckState::upToDate(running, now, false)},
        {"aborted(noUpdate) after a failure", failed,
            UpdateCheckEvent::aborted(UpdateCheckError::noUpdate()),
            UpdateCheckState::upToDate(running, now, false)},
        {"aborted(network)", userCheck, UpdateCheckEvent::aborted(UpdateCheckError::network()),
            UpdateCheckState::failed(network, now)},
        {"aborted(network) while up to date", upToDate,
            UpdateCheckEvent::aborted(UpdateCheckError::network()),
            UpdateCheckState::failed(network, now)},
        {"aborted(other)", autoCheck,
            UpdateCheckEvent::aborted(UpdateCheckError::other("HTTP 500")),
            UpdateCheckState::failed("確認できませんでした: HTTP 500", now)},
        {"tick 19.99 s in", userCheck, UpdateCheckEvent::tick(earlier.addMSecs(19990)), userCheck},
        {"tick 20.0 s in fails, dated by the tick", userCheck,
            UpdateCheckEvent::tick(earlier.addSecs(20)),
            UpdateCheckState::failed("確認できませんでした。しばらくしてからもう一度お試しください",
                earlier.addSecs(20))},
        {"tick long after", autoCheck, UpdateCheckEvent::tick(now),
            UpdateCheckState::failed(
                "確認できませんでした。しばらくしてからもう一度お試しください", now)},
        {"tick while idle", idle, UpdateCheckEvent::tick(now), idle},
        {"tick while failed", failed, UpdateCheckEvent::tick(now), failed},
        {"cycle ends without an answer", userCheck, UpdateCheckEvent::cycleFinished(),
            UpdateCheckState::failed("確認できませんでした", now)},
        {"cycle ends after an update was found", available, UpdateCheckEvent::cycleFinished(),
            available},
        {"cycle ends after up to date", upToDate, UpdateCheckEvent::cycleFinished(), upToDate},
        {"cycle ends after a failure", failed, UpdateCheckEvent::cycleFinished(), failed},
        {"cycle ends while idle", idle, UpdateCheckEvent::cycleFinished(), idle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reduce(c.given, c.event), c.expected) << c.name;
}

TEST(UpdateCheckReducer, ARepeatedRequestMovesTheTimeOut)
{
    const QDateTime first = earlier;
    const QDateTime second = earlier.addSecs(15);
    UpdateCheckState state = UpdateCheckReducer::reduce(
        UpdateCheckState::idle(), UpdateCheckEvent::userRequested(), first, running);
    state = UpdateCheckReducer::reduce(state, UpdateCheckEvent::userRequested(), second, running);
    // 25 s after the first request, 10 s after the second: still waiting.
    const QDateTime tick = first.addSecs(25);
    EXPECT_EQ(UpdateCheckReducer::reduce(state, UpdateCheckEvent::tick(tick), tick, running),
        UpdateCheckState::checking(second, true));
}

TEST(UpdateCheckState, EqualOnlyWithTheSameDatesFlagsAndTexts)
{
    struct Case {
        const char* name;
        UpdateCheckState a;
        UpdateCheckState b;
        bool equal;
    };
    const Case cases[] = {
        {"same", UpdateCheckState::upToDate("1.0.0", now, true),
            UpdateCheckState::upToDate("1.0.0", now, true), true},
        {"same instant in another zone", UpdateCheckState::checking(now, false),
            UpdateCheckState::checking(now.toTimeZone(QTimeZone("Asia/Tokyo")), false), true},
        {"date", UpdateCheckState::upToDate("1.0.0", now, true),
            UpdateCheckState::upToDate("1.0.0", earlier, true), false},
        {"flag", UpdateCheckState::checking(now, true), UpdateCheckState::checking(now, false),
            false},
        {"version", UpdateCheckState::updateAvailable("1.0.0", now),
            UpdateCheckState::updateAvailable("1.0.1", now), false},
        {"message", UpdateCheckState::failed("a", now), UpdateCheckState::failed("b", now), false},
        {"page", UpdateCheckState::updateAvailable("1.0.1", now, QUrl("https://a.example/")),
            UpdateCheckState::updateAvailable("1.0.1", now, QUrl("https://b.example/")), false},
        {"kind", UpdateCheckState::idle(), UpdateCheckState::checking(now, false), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    EXPECT_TRUE(UpdateCheckState::checking(now, false).isChecking());
    for (const UpdateCheckState& other :
        {UpdateCheckState::idle(), UpdateCheckState::upToDate("1.0.0", now, false),
            UpdateCheckState::updateAvailable("1.0.0", now), UpdateCheckState::failed("x", now)})
        EXPECT_FALSE(other.isChecking()) << other;
}
