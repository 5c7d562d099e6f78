#pragma once

#include "Reports/BugReportSupport.h"
#include "Reports/ErrorReportModel.h"

#include "fakes/GatedHttpSession.h"
#include "support/AppStateRig.h"
#include "support/ManualTimers.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vocapel::test {

// A state over fakes and error-report models whose clock and timers the test moves by
// hand, uploading through a session that answers only when the test says so.
struct ErrorReportRig {
    static inline const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
    static constexpr quint64 mebibyte = quint64(1) << 20;

    // The rig's clock, timers, sample and destination.
    ErrorReportModel::Environment environment()
    {
        return {
            [this] { return rig.clock.now().addMSecs(-wallClockLag); },
            [this](std::chrono::milliseconds delay, std::function<void()> fire) {
                return timers.start(delay, std::move(fire));
            },
            [this] { return sample; },
            [this] { return destination; },
        };
    }

    // A model for the user alice over the rig's environment.
    std::unique_ptr<ErrorReportModel> makeModel(const QString& home = QStringLiteral("/home/alice"),
        const QString& user = QStringLiteral("alice"))
    {
        return std::make_unique<ErrorReportModel>(home, user, environment());
    }

    // Clicks, then waits until the upload has reached the session.
    void click(ErrorReportModel& model)
    {
        const qsizetype before = session->requestCount();
        model.send(rig.state(), session);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() > before; }));
    }

    // Answers the upload (none: a transport failure) and waits for the model to show it.
    void endUpload(ErrorReportModel& model, std::optional<int> status)
    {
        session->release(status);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isSending(); }));
        session->close();
    }

    std::optional<BugReport> sentReport(qsizetype index = 0) const
    {
        return BugReportSupport::decoded(session->requests().at(index).body);
    }

    AppStateRig rig;
    ManualTimers timers{rig.clock};
    std::shared_ptr<GatedHttpSession> session = std::make_shared<GatedHttpSession>();
    std::optional<MemoryFootprintSample> sample = MemoryFootprintSample{
        512 * mebibyte, quint64(1.2 * 1024) * mebibyte, 203 * mebibyte, 300 * mebibyte};
    // How far the wall clock the model reads lags behind the timers' clock.
    qint64 wallClockLag = 0;
    BugReportDestination destination{QUrl("https://reports.example/api/report"), token};
};

} // namespace vocapel::test
