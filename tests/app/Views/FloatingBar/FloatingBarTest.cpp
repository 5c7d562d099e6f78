#include "Views/FloatingBar/FloatingBar.h"
#include "Dictation/DictationSession.h"
#include "Shell/Shell.h"
#include "Views/FloatingBar/FloatingBarButton.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/FloatingBar/WaveformView.h"
#include "Views/Kit/Controls/StatusDot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include "support/AppStateRig.h"
#include "support/RetranscriptionLog.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;
using vocapel::test::colorNear;
using vocapel::test::pixelAt;
using vocapel::test::renderWidget;

namespace {

const QString keptRecordingHint
    = QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");

QColor rgb(const MumoRGB& value)
{
    return value.cgColor();
}

class FloatingBarFixture : public ::testing::Test {
protected:
    void SetUp() override { rig.makeQuiet(); }
    // A stopped recording may still be on the pool.
    void TearDown() override { EXPECT_TRUE(rig.waitForJobs()); }
    AppState& state() { return rig.state(); }

    // The hosted bar with the clock held at `now`.
    std::unique_ptr<FloatingBarContentView> host()
    {
        auto view = std::make_unique<FloatingBarContentView>(state(), [this] { return now; });
        view->resize(400, 52);
        return view;
    }

    void startRecording() { ASSERT_TRUE(rig.startRecording()); }

    static QStringList glyphs(const FloatingBar& bar)
    {
        QStringList texts;
        for (const FloatingBarButton* button : bar.buttons())
            texts.append(button->text()
                + (button->look() == FloatingBarButton::Look::ring ? QStringLiteral("(ring)")
                                                                   : QString()));
        return texts;
    }

    AppStateRig rig;
    double now = 789'000'000.0;
};

// ---- Look of every phase ----

struct PhaseLookCase {
    const char* name;
    AppPhase phase;
    MumoRGB dot;
    QString status;
    std::optional<QString> hint;
};

void PrintTo(const PhaseLookCase& c, std::ostream* out)
{
    *out << c.name;
}

class FloatingBarLook : public FloatingBarFixture,
                        public ::testing::WithParamInterface<PhaseLookCase> { };

// With the clock at the recording's start the pulsing dot is fully opaque, so every phase
// shows its colour exactly at the dot's centre; outside the capsule nothing is painted.
TEST_P(FloatingBarLook, DotColourAndTransparentCorners)
{
    const PhaseLookCase& c = GetParam();
    state().dictation().setStatusText(c.status);
    state().dictation().setStatusHint(c.hint);
    state().dictation().setFloatingBarRetryRecordID(QStringLiteral("2026-01-15T09:00:00.000Z"));
    state().dictation().enterPhase(c.phase);
    auto view = host();
    const QImage image = renderWidget(*view);
    test::saveImageSnapshot(image, QStringLiteral("floating-bar-") + QLatin1String(c.name));

    EXPECT_TRUE(colorNear(pixelAt(image, {24, 26}), rgb(c.dot))) << c.name;
    for (const QPointF corner : {QPointF(1, 1), QPointF(398, 1), QPointF(1, 50), QPointF(398, 50)})
        EXPECT_EQ(pixelAt(image, corner).alpha(), 0) << c.name;
    // The capsule's body between the parts.
    EXPECT_TRUE(colorNear(pixelAt(image, {200, 3}), rgb(FloatingBarPalette::background)));
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarLook,
    ::testing::Values(
        PhaseLookCase{"recording", AppPhase::recording(RecordingMode::dictate(), 789'000'000.0),
            FloatingBarPalette::coral, QStringLiteral("録音中 0s"),
            QStringLiteral("もう一度 Alt+Space で停止")},
        PhaseLookCase{"processing", AppPhase::processing(RecordingMode::dictate(), 12),
            FloatingBarPalette::blue, QStringLiteral("✨ 整えています… (12s の音声)"), std::nullopt},
        PhaseLookCase{"done", AppPhase::done(789'000'003.0), FloatingBarPalette::green,
            QStringLiteral("✓ 2.4s「今日は晴れています。明日の天気は雨…」"), std::nullopt},
        PhaseLookCase{"error", AppPhase::error(789'000'008.0), FloatingBarPalette::coral,
            QStringLiteral("⚠ 通信に失敗しました"), keptRecordingHint},
        PhaseLookCase{"canceled", AppPhase::canceled(789'000'001.5), FloatingBarPalette::gray,
            QStringLiteral("✕ 中止しました"), std::nullopt},
        PhaseLookCase{"idle", AppPhase::idle(), FloatingBarPalette::gray,
            QStringLiteral("[Alt+Space] で録音"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingBarFixture, RecordingShowsCoralStopButtonAndLevels)
{
    state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), now));
    for (float level : {0.2f, 0.9f, 1.5f})
        state().dictation().levelMeter().append(level);
    auto view = host();
    const QImage image = renderWidget(*view);
    // "✓" sits in a coral disc 20 points from the right edge.
    EXPECT_TRUE(colorNear(pixelAt(image, {355, 26}), rgb(FloatingBarPalette::coral)));
    // The newest level (above 1) fills the waveform's height less 4 at its right end: the
    // waveform starts at (39, 12), so its newest bar runs from (133.5, 14) to (133.5, 38).
    EXPECT_TRUE(colorNear(pixelAt(image, {133.5, 15}), rgb(FloatingBarPalette::coral), 8));
    EXPECT_TRUE(colorNear(pixelAt(image, {133.5, 37}), rgb(FloatingBarPalette::coral), 8));
    // Only three levels: nothing left of the third bar.
    EXPECT_EQ(
        test::pixelsUnlike(image, QRectF(39, 12, 80, 28), rgb(FloatingBarPalette::background)), 0);
}

// The pulse between two frames of one second.
TEST_F(FloatingBarFixture, DotPulsesWithTheClock)
{
    const double startedAt = now;
    state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), startedAt));
    auto view = host();
    now = startedAt + 0.5;
    EXPECT_TRUE(colorNear(pixelAt(renderWidget(*view), {24, 26}),
        test::blend(rgb(FloatingBarPalette::coral), rgb(FloatingBarPalette::background), 0.35), 2));
    now = startedAt + 3.0;
    EXPECT_TRUE(colorNear(pixelAt(renderWidget(*view), {24, 26}), rgb(FloatingBarPalette::coral)));
}

TEST_F(FloatingBarFixture, LargerTextZoomGrowsTextsButNotTheParts)
{
    state().shell().applyZoom(2.0, false);
    state().dictation().setStatusText(QStringLiteral("録音中 3s"));
    state().dictation().setStatusHint(QStringLiteral("もう一度押すと停止"));
    state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), now));
    auto view = host();
    const QImage image = renderWidget(*view);
    test::saveImageSnapshot(image, QStringLiteral("floating-bar-zoom-2"));
    FloatingBar* bar = view->bar();
    ASSERT_NE(bar, nullptr);

    EXPECT_NEAR(MumoFont::pixelSize(bar->statusLabel()->font()), 26.0, 0.01);
    EXPECT_NEAR(MumoFont::pixelSize(bar->hintLabel()->font()), 24.0, 0.01);
    EXPECT_EQ(bar->size(), QSize(400, 52));
    EXPECT_EQ(bar->waveform()->size(), QSize(96, 28));
    EXPECT_EQ(bar->statusDot()->size(), QSize(9, 9));
    const QList<FloatingBarButton*> buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 2);
    for (const FloatingBarButton* button : buttons) {
        EXPECT_EQ(button->size(), QSize(30, 30));
        EXPECT_NEAR(MumoFont::pixelSize(button->font()), 30.0, 0.01);
    }
    EXPECT_EQ(buttons[1]->mapTo(bar, QPoint(29, 0)).x(), 379);
    EXPECT_TRUE(colorNear(pixelAt(image, {355, 26}), rgb(FloatingBarPalette::coral)));
}

// A status text wider than its column is cut at the column's edge; the buttons stay put.
TEST_F(FloatingBarFixture, LongStatusIsCutBeforeTheButtons)
{
    state().dictation().setStatusText(QString(60, QChar(0x3042)));
    state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), now));
    auto view = host();
    const QImage image = renderWidget(*view);
    FloatingBar* bar = view->bar();
    const QList<FloatingBarButton*> buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(QRect(buttons[0]->mapTo(bar, QPoint()), buttons[0]->size()), QRect(312, 11, 30, 30));
    EXPECT_EQ(QRect(buttons[1]->mapTo(bar, QPoint()), buttons[1]->size()), QRect(350, 11, 30, 30));
    EXPECT_LE(bar->statusLabel()->parentWidget()->geometry().right(), 301);
    // The gap between the column and the ring stays the body's colour.
    EXPECT_EQ(
        test::pixelsUnlike(image, QRectF(303, 3, 8, 46), rgb(FloatingBarPalette::background)), 0);
}

// ---- Timers ----

struct TimerCase {
    const char* name;
    AppPhase phase;
    bool ticking;
};

void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << c.name;
}

class FloatingBarTimers : public FloatingBarFixture,
                          public ::testing::WithParamInterface<TimerCase> { };

TEST_P(FloatingBarTimers, RunOnlyWhileRecordingOrProcessing)
{
    auto view = host();
    FloatingBar* bar = view->bar();
    // Every phase is reached from a running one, so a timer left running shows.
    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    state().dictation().enterPhase(GetParam().phase);
    EXPECT_EQ(bar->statusDot()->isTicking(), GetParam().ticking) << GetParam().name;
    EXPECT_EQ(bar->waveform()->isTicking(), GetParam().ticking) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarTimers,
    ::testing::Values(TimerCase{"idle", AppPhase::idle(), false},
        TimerCase{"recording", AppPhase::recording(RecordingMode::dictate(), 1), true},
        TimerCase{"processing", AppPhase::processing(RecordingMode::edit(), 3), true},
        TimerCase{"done", AppPhase::done(5), false}, TimerCase{"error", AppPhase::error(5), false},
        TimerCase{"canceled", AppPhase::canceled(5), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Buttons ----

struct ButtonCase {
    const char* name;
    AppPhase phase;
    std::optional<QString> retryID;
    std::optional<QString> hint;
    QStringList glyphs;
};

void PrintTo(const ButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

class FloatingBarButtons : public FloatingBarFixture,
                           public ::testing::WithParamInterface<ButtonCase> { };

TEST_P(FloatingBarButtons, FollowThePhaseAndTheRetryFields)
{
    const ButtonCase& c = GetParam();
    auto view = host();
    state().dictation().setFloatingBarRetryRecordID(c.retryID);
    state().dictation().setStatusHint(c.hint);
    state().dictation().enterPhase(c.phase);
    EXPECT_EQ(glyphs(*view->bar()), c.glyphs) << c.name;
}

const QString recordID = QStringLiteral("2026-01-15T08:59:00.000Z");

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarButtons,
    ::testing::Values(ButtonCase{"recording", AppPhase::recording(RecordingMode::dictate(), 1),
                          std::nullopt, std::nullopt, {"✕(ring)", "✓"}},
        ButtonCase{"processing", AppPhase::processing(RecordingMode::dictate(), 2), std::nullopt,
            std::nullopt, {"✕"}},
        ButtonCase{"errorWithRetry", AppPhase::error(9), recordID, keptRecordingHint, {"↻"}},
        ButtonCase{"errorIdWithoutHint", AppPhase::error(9), recordID, std::nullopt, {}},
        ButtonCase{"errorHintWithoutId", AppPhase::error(9), std::nullopt, keptRecordingHint, {}},
        ButtonCase{"done", AppPhase::done(9), recordID, keptRecordingHint, {}},
        ButtonCase{"canceled", AppPhase::canceled(9), std::nullopt, std::nullopt, {}},
        ButtonCase{"idle", AppPhase::idle(), std::nullopt, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingBarFixture, RetryButtonLeavesWhenTheRetryIdIsCleared)
{
    auto view = host();
    state().dictation().setStatusHint(keptRecordingHint);
    state().dictation().setFloatingBarRetryRecordID(recordID);
    state().dictation().enterPhase(AppPhase::error(9));
    ASSERT_EQ(glyphs(*view->bar()), QStringList{"↻"});
    EXPECT_EQ(view->bar()->buttons()[0]->toolTip(), QStringLiteral("もう一度文字起こし"));
    state().dictation().setFloatingBarRetryRecordID(std::nullopt);
    EXPECT_EQ(glyphs(*view->bar()), QStringList{});
}

TEST_F(FloatingBarFixture, RetryTranscribesTheFailedRecordingByPasting)
{
    auto view = host();
    state().dictation().setStatusHint(keptRecordingHint);
    state().dictation().setFloatingBarRetryRecordID(recordID);
    state().dictation().enterPhase(AppPhase::error(9));
    vocapel::test::RetranscriptionLog retries(state());
    QTest::mouseClick(view->bar()->buttons()[0], Qt::LeftButton);
    EXPECT_EQ(retries.requests, QStringList{recordID + " paste"});
}

TEST_F(FloatingBarFixture, StopThenCancelWhileProcessing)
{
    auto view = host();
    startRecording();
    rig.recorder->willReturn(AppStateRig::tone(2.5));
    QTest::mouseClick(view->bar()->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(rig.recorder->stops(), 1);
    ASSERT_TRUE(state().dictation().phase().is<AppPhase::Processing>());
    ASSERT_EQ(glyphs(*view->bar()), QStringList{"✕"});

    QTest::mouseClick(view->bar()->buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Canceled>());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✕ 中止しました"));
}

TEST_F(FloatingBarFixture, CancelWhileRecordingIsNotSilent)
{
    auto view = host();
    startRecording();
    QTest::mouseClick(view->bar()->buttons()[0], Qt::LeftButton);
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Canceled>());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✕ 中止しました"));
    EXPECT_EQ(rig.recorder->stops(), 1);
}

// A click on "✓" that arrives after the recording already ended does nothing.
TEST_F(FloatingBarFixture, LateStopClickDoesNothing)
{
    auto view = host();
    startRecording();
    const QPointer<FloatingBarButton> stop = view->bar()->buttons()[1];
    int handedOver = 0;
    QObject::connect(
        &state().dictation(), &DictationSession::recordingHandedOver, [&] { ++handedOver; });
    state().dictation().cancel(true);
    ASSERT_TRUE(state().dictation().phase().is<AppPhase::Idle>());
    ASSERT_FALSE(stop.isNull());
    stop->click();
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Idle>());
    EXPECT_EQ(handedOver, 0);
}

} // namespace
