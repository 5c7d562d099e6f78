#include "Failures/OutcomeRecorder.h"
#include "Dictation/DictationSession.h"

#include "Dictation/DictationStatusText.h"
#include "Failures/FailureGuidance.h"
#include "Guidance/FailureDialogContent.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Options = OutcomeRecorder::Options;

const QString keptID = QStringLiteral("2026-01-15 09:00:00");
const QString retriedID = QStringLiteral("2026-01-10 08:00:00");

GeminiError serverBusy()
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(
        503, QString::fromUtf8(GeminiBodies::error(503, QStringLiteral("UNAVAILABLE")))));
}

// What a road's request came to, as the recorder is told.
enum class Situation { busyFailure, openAIFailure, empty, success };

enum class Card { set, cleared, unchanged };

struct RecorderCase {
    const char* name;
    Options options;
    Situation situation;
    // The record the road kept for another try.
    std::optional<QString> kept;
    // Failures counted in the tracker, by record; a success date for this record.
    QMap<QString, int> trackedFailures;
    std::optional<QString> trackedSuccess;
    Card card;
    bool panel;
    // The error sound and this status line; empty for no status at all.
    QString status;
    bool retryHint;
    // The Gemini outcome history took the request (an empty answer is not stored there:
    // only its tier estimate line is written).
    bool counted;
};

void PrintTo(const RecorderCase& c, std::ostream* out)
{
    *out << c.name;
}

const QString busyStatus = GeminiUserErrorMessage::presentation(serverBusy()).message;
const QString openAIStatus
    = GeminiUserErrorMessage::presentation(OpenAIError::invalidResponse(0, QStringLiteral("x")))
          .message;
const QString emptyStatus = GeminiUserErrorMessage::noTranscript();

Options retranscription(ModelProvider provider, bool reopen, bool shown)
{
    return Options::retranscription(provider, retriedID, reopen, shown);
}

const RecorderCase cases[] = {
    {"DictationGeminiFailure", Options::dictation(ModelProvider::gemini), Situation::busyFailure,
        keptID, {{keptID, 1}}, std::nullopt, Card::set, true, busyStatus, true, true},
    {"DictationGeminiFailureWithoutKeptRecord", Options::dictation(ModelProvider::gemini),
        Situation::busyFailure, std::nullopt, {}, std::nullopt, Card::set, true, busyStatus, false,
        true},
    {"DictationOpenAIFailure", Options::dictation(ModelProvider::openai), Situation::openAIFailure,
        keptID, {}, std::nullopt, Card::cleared, false, openAIStatus, true, false},
    {"DictationEmpty", Options::dictation(ModelProvider::gemini), Situation::empty, keptID,
        {{keptID, 1}}, std::nullopt, Card::unchanged, false, emptyStatus, true, true},
    {"DictationSuccess", Options::dictation(ModelProvider::gemini), Situation::success, keptID, {},
        keptID, Card::cleared, false, QString(), false, true},
    {"DictationOpenAISuccess", Options::dictation(ModelProvider::openai), Situation::success,
        keptID, {}, std::nullopt, Card::cleared, false, QString(), false, false},
    // A retranscription counts under the record it retried, kept or not.
    {"RetranscriptionFailure", retranscription(ModelProvider::gemini, false, true),
        Situation::busyFailure, std::nullopt, {{retriedID, 1}}, std::nullopt, Card::set, false,
        busyStatus, false, true},
    {"RetranscriptionFailureFromThePanel", retranscription(ModelProvider::gemini, true, true),
        Situation::busyFailure, retriedID, {{retriedID, 1}}, std::nullopt, Card::set, true,
        busyStatus, true, true},
    {"RetranscriptionFailureWhileADictationRecords",
        retranscription(ModelProvider::gemini, false, false), Situation::busyFailure, retriedID,
        {{retriedID, 1}}, std::nullopt, Card::set, false, QString(), false, true},
    {"RetranscriptionEmpty", retranscription(ModelProvider::gemini, false, true), Situation::empty,
        retriedID, {{retriedID, 1}}, std::nullopt, Card::cleared, false, emptyStatus, true, true},
    {"RetranscriptionOpenAIEmpty", retranscription(ModelProvider::openai, false, true),
        Situation::empty, retriedID, {}, std::nullopt, Card::cleared, false, emptyStatus, true,
        false},
    {"RetranscriptionSuccess", retranscription(ModelProvider::gemini, false, true),
        Situation::success, retriedID, {}, retriedID, Card::cleared, false, QString(), false, true},
    // A file run shows its failures on its page and keeps no recording.
    {"FileFailure", Options::file(ModelProvider::gemini), Situation::busyFailure, std::nullopt, {},
        std::nullopt, Card::set, false, QString(), false, true},
    {"FileEmpty", Options::file(ModelProvider::gemini), Situation::empty, std::nullopt, {},
        std::nullopt, Card::unchanged, false, QString(), false, true},
    {"FileSuccess", Options::file(ModelProvider::gemini), Situation::success, keptID, {}, keptID,
        Card::cleared, false, QString(), false, true},
    // A live session is no batch request: no outcome, no card, no panel.
    {"LiveStorageFailure", Options::live(), Situation::busyFailure, std::nullopt, {}, std::nullopt,
        Card::unchanged, false, busyStatus, false, false},
    {"LiveEmpty", Options::live(), Situation::empty, keptID, {}, std::nullopt, Card::unchanged,
        false, emptyStatus, true, false},
    {"LiveSuccess", Options::live(), Situation::success, keptID, {}, keptID, Card::unchanged, false,
        QString(), false, false},
};

class OutcomeRecording : public ::testing::TestWithParam<RecorderCase> {
protected:
    AppStateRig rig;
};

TEST_P(OutcomeRecording, AppliesTheRoadsBookkeepingStatusAndSound)
{
    const RecorderCase& c = GetParam();
    AppState& state = rig.makeQuiet();
    const RecentAPIError earlier = RecentAPIError::make(
        RecentAPIErrorKind::connectivity(), rig.clock.now().addSecs(-60), std::nullopt, {});
    state.failures().updateRecentAPIError(earlier);
    const QString statusBefore = state.dictation().statusText();
    const qsizetype outcomesBefore = state.failures().geminiOutcomes().outcomes().size();
    rig.newLogLines();
    const OutcomeRecorder recorder(state.failures(), state, c.options);

    std::optional<TranscriptionFailure> failure;
    if (c.situation == Situation::busyFailure)
        failure = TranscriptionFailure::of(std::make_exception_ptr(serverBusy()));
    if (c.situation == Situation::openAIFailure) {
        failure = TranscriptionFailure::of(
            std::make_exception_ptr(OpenAIError::invalidResponse(0, QStringLiteral("x"))));
    }
    switch (c.situation) {
    case Situation::busyFailure:
    case Situation::openAIFailure:
        recorder.countRequest(TranscriptionOutcome::failed(*failure));
        recorder.recordFailure(*failure, c.kept);
        break;
    case Situation::empty:
        recorder.countRequest(TranscriptionOutcome::answered(QString(), false));
        recorder.recordEmpty(c.kept);
        break;
    case Situation::success:
        recorder.countRequest(TranscriptionOutcome::answered(QStringLiteral("はい"), false));
        recorder.recordSuccess(*c.kept, rig.clock.now());
        break;
    }

    const bool stored = state.failures().geminiOutcomes().outcomes().size() > outcomesBefore;
    const bool estimated = !rig.newLogLines().filter(QStringLiteral("tier estimate=")).isEmpty();
    EXPECT_EQ(stored || estimated, c.counted);
    QMap<QString, int> counted;
    for (auto it = state.failures().recordingFailureTracker().failures.cbegin();
         it != state.failures().recordingFailureTracker().failures.cend(); ++it)
        counted.insert(it.key(), it.value().count);
    EXPECT_EQ(counted, c.trackedFailures);
    EXPECT_EQ(state.failures().recordingFailureTracker().successes.keys(),
        c.trackedSuccess ? QStringList{*c.trackedSuccess} : QStringList());
    switch (c.card) {
    case Card::set:
        ASSERT_TRUE(state.failures().recentAPIError().has_value());
        EXPECT_EQ(*state.failures().recentAPIError(),
            RecentAPIError::make(RecentAPIErrorKind::serverBusy(), rig.clock.now(), c.kept, {}));
        break;
    case Card::cleared:
        EXPECT_EQ(state.failures().recentAPIError(), std::nullopt);
        break;
    case Card::unchanged:
        EXPECT_EQ(state.failures().recentAPIError(), earlier);
        break;
    }
    EXPECT_EQ(state.failures().failureDialogContent().has_value(), c.panel);
    if (c.panel) {
        EXPECT_EQ(state.failures().failureDialogContent()->failedRecordID, c.kept);
    }
    EXPECT_EQ(rig.sound->played,
        c.status.isEmpty() ? QList<SoundEvent>() : QList<SoundEvent>{SoundEvent::error});
    EXPECT_EQ(state.dictation().statusText(), c.status.isEmpty() ? statusBefore : c.status);
    if (!c.status.isEmpty()) {
        EXPECT_EQ(state.dictation().statusHint(),
            c.retryHint ? std::optional(DictationStatusText::retryHint()) : std::nullopt);
        // Only the retry hint holds the error for 8 s.
        EXPECT_EQ(state.dictation().phase(),
            AppPhase::error(rig.clock.referenceSeconds() + (c.retryHint ? 8 : 4)));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, OutcomeRecording, ::testing::ValuesIn(cases),
    [](const ::testing::TestParamInfo<RecorderCase>& info) { return info.param.name; });

// A failure that opens no panel of its own brings a panel already shown up to date.
TEST(OutcomeRecorder, ARetranscriptionRefreshesAShownPanelThatItOpensNoneFor)
{
    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    state.failures().showFailureDialog(
        RecentAPIErrorKind::rateLimit(), std::nullopt, retriedID, false, std::nullopt);
    ASSERT_TRUE(state.failures().failureDialogContent().has_value());
    const OutcomeRecorder recorder(state.failures(), state,
        Options::retranscription(ModelProvider::gemini, retriedID, false, true));

    recorder.recordFailure(
        TranscriptionFailure::of(std::make_exception_ptr(serverBusy())), retriedID);
    const std::optional<FailureDialogContent> busyPanel
        = FailureDialogContent::make(RecentAPIErrorKind::serverBusy(), std::nullopt, retriedID,
            false, false, false, std::nullopt, state.failures().tierAssessment(), false);
    ASSERT_TRUE(busyPanel.has_value());
    ASSERT_TRUE(state.failures().failureDialogContent().has_value());
    EXPECT_EQ(state.failures().failureDialogContent()->cause, busyPanel->cause);

    recorder.recordEmpty(retriedID);
    ASSERT_TRUE(state.failures().failureDialogContent().has_value());
    EXPECT_EQ(
        state.failures().failureDialogContent()->cause, GeminiUserErrorMessage::noTranscript());
    EXPECT_EQ(state.failures().failureDialogContent()->googleMessage, std::nullopt);
}

} // namespace
