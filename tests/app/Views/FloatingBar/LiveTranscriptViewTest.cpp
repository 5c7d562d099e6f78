#include "Views/FloatingBar/LiveTranscriptView.h"
#include "Dictation/DictationSession.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/WrappingTextBlock.h"

#include "support/AppStateRig.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;
using vocapel::test::colorNear;
using vocapel::test::pixelAt;
using vocapel::test::renderWidget;

namespace {

constexpr int waitMs = 5000;
const QColor white = FloatingBarPalette::white.cgColor();
const QColor gray = FloatingBarPalette::gray.cgColor();
const QColor coral = FloatingBarPalette::coral.cgColor();
const QString fallback
    = QStringLiteral("ライブ接続に失敗したため、通常の文字起こしに切り替えました");

QString describe(const QList<WrappingTextBlock::Run>& runs)
{
    QStringList parts;
    for (const WrappingTextBlock::Run& run : runs) {
        const QString colour = run.color == white ? "white"
            : run.color == gray                   ? "gray"
            : run.color == coral                  ? "coral"
                                                  : run.color.name();
        parts.append(QLatin1Char('[') + run.text + QStringLiteral("]") + colour);
    }
    return parts.join(QLatin1Char(' '));
}

class LiveTranscriptFixture : public ::testing::Test {
protected:
    void SetUp() override { rig.makeQuiet(); }
    AppState& state() { return rig.state(); }
    AppStateRig rig;
};

// ---- What the panel shows ----

struct ShowCase {
    const char* name;
    std::optional<LiveTranscript> transcript;
    QString body;
    std::optional<QString> note;
};

void PrintTo(const ShowCase& c, std::ostream* out)
{
    *out << c.name;
}

class LiveTranscriptShows : public LiveTranscriptFixture,
                            public ::testing::WithParamInterface<ShowCase> { };

TEST_P(LiveTranscriptShows, BodyColoursAndNote)
{
    const ShowCase& c = GetParam();
    state().dictation().setLiveTranscript(c.transcript);
    LiveTranscriptView view(state());
    test::saveImageSnapshot(
        renderWidget(view), QStringLiteral("live-transcript-") + QLatin1String(c.name));
    EXPECT_EQ(describe(view.body()->runs()), c.body) << c.name;
    EXPECT_EQ(view.note()->isVisibleTo(&view), c.note.has_value()) << c.name;
    if (c.note) {
        EXPECT_EQ(describe(view.note()->runs()), *c.note) << c.name;
    }
}

// The dictionary corrects what is shown: "くらうど" becomes "クラウド" in both parts.
const QList<DictionaryEntry> dictionary{
    DictionaryEntry{.surface = "クラウド", .reading = {}, .wrongs = {"くらうど"}}};

INSTANTIATE_TEST_SUITE_P(Table, LiveTranscriptShows,
    ::testing::Values(ShowCase{"absent", std::nullopt, "[話し始めてください]gray", std::nullopt},
        ShowCase{"nothingYet", LiveTranscript(), "[話し始めてください]gray", std::nullopt},
        ShowCase{"interimOnly", LiveTranscript({}, QStringLiteral("こんにちは")),
            "[]white [こんにちは]gray", std::nullopt},
        // Joined without a space of their own.
        ShowCase{"finalAndInterim",
            LiveTranscript(QStringLiteral("くらうどに保存しました。"),
                QStringLiteral("次はくらうどの"), std::nullopt, dictionary),
            "[クラウドに保存しました。]white [次はクラウドの]gray", std::nullopt},
        // A note alone hides the placeholder; confirmed text under a note is grey.
        ShowCase{"noteOnly", LiveTranscript({}, {}, fallback), "[]gray []gray",
            "[" + fallback + "]coral"},
        ShowCase{"noteWithText",
            LiveTranscript(QStringLiteral("確定した文 "), QStringLiteral("途中"), fallback),
            "[確定した文 ]gray [途中]gray", "[" + fallback + "]coral"}),
    [](const auto& info) { return std::string(info.param.name); });

// The placeholder sits at the bottom of the panel, next to the bar.
TEST_F(LiveTranscriptFixture, ShortTextSitsAtTheBottom)
{
    LiveTranscriptView view(state());
    const QImage image = renderWidget(view);
    const QColor body = FloatingBarPalette::background.cgColor();
    EXPECT_EQ(test::pixelsUnlike(image, QRectF(16, 10, 368, 60), body), 0);
    EXPECT_GT(test::pixelsUnlike(image, QRectF(16, 80, 368, 30), body), 20);
    EXPECT_EQ(pixelAt(image, {1, 1}).alpha(), 0);
    EXPECT_TRUE(colorNear(pixelAt(image, {200, 2}), body));
}

// ---- Scrolling ----

TEST_F(LiveTranscriptFixture, EveryChangeScrollsToTheEndButTheFirstShowDoesNot)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("今日は会議の議事録を音声で入力しています。");
    state().dictation().setLiveTranscript(LiveTranscript(text));
    LiveTranscriptView view(state());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, waitMs));
    EXPECT_EQ(bar->value(), 0);

    LiveTranscript transcript(text);
    for (int step = 0; step < 4; ++step) {
        bar->setValue(0); // the user scrolled up
        transcript.apply(LiveInterim{QStringLiteral("追加の言葉その") + QString::number(step)});
        if (step % 2 == 1)
            transcript.apply(LiveFinal{QStringLiteral("続きの文章がここに入ります。")});
        const int before = bar->maximum();
        state().dictation().setLiveTranscript(transcript);
        EXPECT_GE(bar->maximum(), before) << step;
        EXPECT_EQ(bar->value(), bar->maximum()) << step;
    }
    test::saveImageSnapshot(renderWidget(view), QStringLiteral("live-transcript-scrolled"));
}

} // namespace
