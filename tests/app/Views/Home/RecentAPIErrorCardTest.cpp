#include "Views/Home/RecentAPIErrorCard.h"

#include "Failures/FailureGuidance.h"
#include "Guidance/RecentAPIErrorCardPolicy.h"
#include "History/History.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Transcription/Retranscription.h"
#include "Views/ErrorReport/ErrorReportControls.h"
#include "Views/Home/TierBillingCard.h"
#include "Views/Home/UsageEstimateCard.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Text/MumoText.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/RetranscriptionLog.h"
#include "support/TestAudio.h"
#include "support/WidgetSnapshot.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QString timestamp(int second)
{
    return QStringLiteral("2026-03-01 10:00:%1").arg(second, 2, 10, QLatin1Char('0'));
}
const QString failedTimestamp = timestamp(1);

class RecentAPIErrorCardTest : public ::testing::Test {
protected:
    RecentAPIErrorCardTest() { rig.makeQuiet(); }

    AppState& state() { return rig.state(); }

    QString recordingPath(const QString& name) const
    {
        return QDir(rig.store->directory()).filePath(QStringLiteral("recordings/") + name);
    }

    // A failed record at `second`; `keptFile`: its recording file is in the data store.
    void addFailedRecord(bool keptAudio, bool keptFile, int second = 1)
    {
        HistoryRecord record;
        record.ts = timestamp(second);
        record.dur = 2.5;
        record.failed = true;
        record.error = QStringLiteral("⚠ 通信に失敗しました");
        if (keptAudio)
            record.audio = QStringLiteral("rec-%1.wav").arg(second);
        if (keptAudio && keptFile) {
            QDir(rig.store->directory()).mkpath(QStringLiteral("recordings"));
            QFile file(recordingPath(*record.audio));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(toneWav(16000, 1, 2.5));
        }
        rig.store->addHistory(record);
        state().history().refreshHistory();
    }

    void fail(const RecentAPIErrorKind& kind, const std::optional<GeminiQuotaDetails>& details = {},
        int second = 1)
    {
        state().failures().updateRecentAPIError(
            RecentAPIError::make(kind, state().currentDate(), timestamp(second), details));
    }

    void showCard()
    {
        const std::optional<RecentAPIErrorCardContent> content
            = RecentAPIErrorCardPolicy::content(state().failures().recentAPIError(),
                state().currentDate(), QTimeZone::systemTimeZone());
        ASSERT_TRUE(content.has_value());
        card = std::make_unique<RecentAPIErrorCard>(
            state(), *content, [this] { ++settingsOpened; }, [this] { ++dismissed; }, nullptr);
        card->resize(700, card->heightForWidth(700) > 0 ? card->heightForWidth(700) : 420);
        card->show();
    }

    bool offerShown() const
    {
        return !card->offer()->isHidden() && !card->retryButton()->isHidden();
    }

    AppStateRig rig;
    std::unique_ptr<RecentAPIErrorCard> card;
    int settingsOpened = 0;
    int dismissed = 0;
};

TEST_F(RecentAPIErrorCardTest, TheProvidersWordsAreSelectablePlainTextBesideTheQuotaLine)
{
    GeminiQuotaDetails details;
    // Markup in a reply must reach the screen as the characters it is.
    details.message = QStringLiteral("<b>Quota</b> exceeded, see https://ai.google.dev/x");
    details.quotaID = QStringLiteral("GenerateRequestsPerDayPerProjectPerModel");
    details.retryDelay = QStringLiteral("37s");
    details.urls = {QUrl(QStringLiteral("https://ai.google.dev/x"))};
    fail(RecentAPIErrorKind::rateLimit(), details);
    showCard();

    ASSERT_NE(card->googleMessage(), nullptr);
    EXPECT_EQ(card->googleMessage()->text(),
        QStringLiteral(
            "Google からのメッセージ:\n<b>Quota</b> exceeded, see https://ai.google.dev/x"));
    EXPECT_EQ(card->googleMessage()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(card->googleMessage()->textInteractionFlags() & Qt::TextSelectableByMouse);
    ASSERT_NE(card->quotaLine(), nullptr);
    EXPECT_FALSE(card->quotaLine()->text().isEmpty());
    ASSERT_NE(card->actionColumn(), nullptr);
    EXPECT_EQ(card->actionColumn()->findChildren<QAbstractButton*>().size(), 2)
        << "the rate-limit page and the reply's link";
    saveWidgetSnapshot(*card, QStringLiteral("home-recent-error-rate-limit"));
}

TEST_F(RecentAPIErrorCardTest, AKindWithoutActionsStillCarriesTheHomeReportControls)
{
    fail(RecentAPIErrorKind::connectivity());
    showCard();

    EXPECT_EQ(card->actionColumn(), nullptr);
    EXPECT_EQ(card->googleMessage(), nullptr);
    EXPECT_EQ(card->quotaLine(), nullptr);
    ASSERT_NE(card->reportControls(), nullptr);
    EXPECT_TRUE(card->reportControls()->isHome());
    EXPECT_TRUE(card->reportControls()->isVisibleTo(card.get()));
    // The rig names no report service: a note stands in for a link that could send nowhere.
    EXPECT_FALSE(card->reportControls()->button()->isVisibleTo(card.get()));
    EXPECT_TRUE(card->reportControls()->unavailableNote()->isVisibleTo(card.get()));

    QTest::mouseClick(card->dismissButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(RecentAPIErrorCardTest, AnOpenSettingsActionRunsTheCardsOpenSettings)
{
    fail(RecentAPIErrorKind::invalidAPIKey());
    showCard();
    ASSERT_NE(card->actionColumn(), nullptr);
    auto* button = card->actionColumn()->findChild<MumoButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("設定を開く"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(RecentAPIErrorCardTest, TheOfferFollowsTheKeptRecordingFile)
{
    struct Case {
        const char* name;
        bool keptAudio;
        bool keptFile;
        bool offered;
    };
    const Case cases[] = {
        {"recording kept", true, true, true},
        {"recording not kept", false, false, false},
        {"file gone", true, false, false},
    };
    int second = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++second;
        addFailedRecord(c.keptAudio, c.keptFile, second);
        fail(RecentAPIErrorKind::connectivity(), std::nullopt, second);
        showCard();
        EXPECT_EQ(offerShown(), c.offered);
        EXPECT_EQ(card->failedRecording().has_value(), c.offered);
    }

    // Deleting the kept file takes the offer away at the next redraw.
    addFailedRecord(true, true);
    fail(RecentAPIErrorKind::connectivity());
    showCard();
    ASSERT_TRUE(offerShown());
    ASSERT_TRUE(QFile::remove(recordingPath(QStringLiteral("rec-1.wav"))));
    card->refreshOffer();
    EXPECT_FALSE(offerShown());
}

TEST_F(RecentAPIErrorCardTest, APressAsksForACopyOfThatRecordAndWaitsWhileItRuns)
{
    addFailedRecord(true, true);
    fail(RecentAPIErrorKind::connectivity());
    RetranscriptionLog log(state());
    rig.gemini->setDefault([] { return QStringLiteral("新しい文章です"); });
    rig.gemini->hold();
    showCard();
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(card->retryButton()->text(), QStringLiteral("もう一度文字起こし"));
    ASSERT_TRUE(card->retryButton()->isEnabled());

    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    EXPECT_EQ(log.requests, QStringList{failedTimestamp + QStringLiteral(" copy")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return card->retryButton()->text() == QStringLiteral("再文字起こし中…"); }));
    EXPECT_FALSE(card->retryButton()->isEnabled());

    rig.gemini->open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !state().retranscription().retranscribingHistoryTimestamp(); }, 10000));
    ASSERT_TRUE(rig.waitForJobs());
    // A success keeps no recording by default: the offer goes with it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !offerShown() || card->retryButton()->text() == QStringLiteral("もう一度文字起こし");
    }));
}

TEST_F(RecentAPIErrorCardTest, TheWarningCardsCarryTheStripeAndTheBarsTheirTotals)
{
    TierBillingCard billing(TierBillingContent{QStringLiteral("無料枠の上限に達しました"),
        QStringLiteral("課金を設定すると上限が大きく上がります。")});
    billing.resize(600, billing.sizeHint().height());
    billing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&billing));
    const QImage image = billing.grab().toImage();
    // Inside the stripe, half-way down, away from the rounded corners.
    EXPECT_EQ(image.pixelColor(2 * image.devicePixelRatio(), image.height() / 2).toRgb(),
        QColor(200, 67, 43));
    EXPECT_EQ(billing.link()->text(), QStringLiteral("Google AI Studio で課金を設定する"));
    saveWidgetSnapshot(billing, QStringLiteral("home-tier-billing-card"));

    UsageCardContent content;
    content.bars = {{QStringLiteral("今日 5 / 5 回"), 5, 5}, {QStringLiteral("上限なし"), 3, 0}};
    content.notes = {QStringLiteral("推定です")};
    UsageEstimateCard usage(content);
    ASSERT_EQ(usage.bars().size(), 2);
    EXPECT_EQ(usage.bars()[0]->value(), usage.bars()[0]->maximum()) << "drawn full";
    EXPECT_EQ(usage.bars()[1]->maximum(), 1) << "a limit of 0 is drawn against 1";
    EXPECT_EQ(usage.warning(), nullptr);
    usage.resize(600, usage.sizeHint().height());
    saveWidgetSnapshot(usage, QStringLiteral("home-usage-card"));
}

} // namespace
