#include "Shell/Updates/UpdateBannerPolicy.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QDateTime at(QDate(2026, 3, 4), QTime(9, 5), QTimeZone::utc());
const UpdateCheckState available = UpdateCheckState::updateAvailable(QStringLiteral("1.9.0"), at);

// The words say what a click does: it shows how to get the version.
const QString clickNow
    = QStringLiteral("新しいバージョン 1.9.0 があります。クリックで入手先を表示");
const QString clickLater
    = QStringLiteral("新しいバージョン 1.9.0 があります。録音が終わったらクリックで入手先を表示");

struct PolicyCase {
    const char* name;
    UpdateCheckState check;
    AppPhase phase;
    bool barVisible;
    bool failurePanelVisible;
    std::optional<QString> dismissed;
    std::optional<UpdateBannerContent> expected;
};

void PrintTo(const PolicyCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpdateBannerPolicyTable : public ::testing::TestWithParam<PolicyCase> { };

TEST_P(UpdateBannerPolicyTable, WordsTheBannerOrHidesIt)
{
    const PolicyCase& c = GetParam();
    const std::optional<UpdateBannerContent> content = UpdateBannerPolicy::content(
        c.check, c.phase, c.barVisible, c.failurePanelVisible, c.dismissed);
    ASSERT_EQ(content.has_value(), c.expected.has_value());
    if (content) {
        EXPECT_EQ(content->text.toStdString(), c.expected->text.toStdString());
        EXPECT_EQ(content->isClickable, c.expected->isClickable);
    }
}

const AppPhase recording = AppPhase::recording(RecordingMode::dictate(), 10);
const AppPhase processing = AppPhase::processing(RecordingMode::dictate(), 3);
const std::optional<UpdateBannerContent> none;

INSTANTIATE_TEST_SUITE_P(Cases, UpdateBannerPolicyTable,
    ::testing::Values(PolicyCase{"done: a click opens", available, AppPhase::done(5), true, false,
                          std::nullopt, UpdateBannerContent{clickNow, true}},
        PolicyCase{"error: a click opens", available, AppPhase::error(5), true, false, std::nullopt,
            UpdateBannerContent{clickNow, true}},
        PolicyCase{"cancelled: a click opens", available, AppPhase::canceled(5), true, false,
            std::nullopt, UpdateBannerContent{clickNow, true}},
        PolicyCase{"recording: later, no click", available, recording, true, false, std::nullopt,
            UpdateBannerContent{clickLater, false}},
        PolicyCase{"processing: later, no click", available, processing, true, false, std::nullopt,
            UpdateBannerContent{clickLater, false}},
        PolicyCase{"bar hidden", available, AppPhase::done(5), false, false, std::nullopt, none},
        PolicyCase{"failure panel shown", available, recording, true, true, std::nullopt, none},
        PolicyCase{"this version dismissed", available, AppPhase::done(5), true, false,
            QStringLiteral("1.9.0"), none},
        PolicyCase{"another version dismissed", available, AppPhase::done(5), true, false,
            QStringLiteral("1.8.0"), UpdateBannerContent{clickNow, true}},
        PolicyCase{"dismissed text compared exactly", available, AppPhase::done(5), true, false,
            QStringLiteral("1.9.0 "), UpdateBannerContent{clickNow, true}},
        PolicyCase{
            "idle check", UpdateCheckState::idle(), recording, true, false, std::nullopt, none},
        PolicyCase{"checking", UpdateCheckState::checking(at, true), recording, true, false,
            std::nullopt, none},
        PolicyCase{"up to date", UpdateCheckState::upToDate(QStringLiteral("1.9.0"), at, false),
            recording, true, false, std::nullopt, none},
        PolicyCase{"failed", UpdateCheckState::failed(QStringLiteral("x"), at), recording, true,
            false, std::nullopt, none}));

} // namespace
