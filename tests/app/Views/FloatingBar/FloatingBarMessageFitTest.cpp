#include "Views/FloatingBar/FloatingBar.h"

#include "Dictation/DictationSession.h"
#include "Foundation/TextSupport.h"
#include "Shell/Shell.h"
#include "Views/FloatingBar/FittedLineLabel.h"
#include "Views/FloatingBar/FloatingBarButton.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;
using vocapel::test::renderWidget;

namespace {

const QString ellipsis = QStringLiteral("…");

// ---- The fitting rule on its own ----

struct FitCase {
    const char* name;
    QString text;
    // The room, in widths of "あ".
    double room;
    QString ending;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineFitting : public ::testing::TestWithParam<FitCase> { };

// What is shown fits the room; a cut text ends with its ending and is, up to that ending, the
// start of the whole text cut between characters.
TEST_P(LineFitting, ShowsWhatFitsAndMarksTheCut)
{
    const FitCase& c = GetParam();
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const qreal room = c.room * metrics.horizontalAdvance(QStringLiteral("あ"));
    const QString shown = FittedLineLabel::fitted(c.text, metrics, room);

    if (c.ending.isEmpty()) {
        EXPECT_EQ(shown, c.text);
        return;
    }
    // Without room even for the ending, the ending alone still says that text is missing.
    if (room < metrics.horizontalAdvance(c.ending)) {
        EXPECT_EQ(shown, c.ending);
        return;
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
    ASSERT_TRUE(shown.endsWith(c.ending)) << shown.toStdString();
    const QString kept = shown.chopped(c.ending.size());
    EXPECT_TRUE(c.text.startsWith(kept)) << shown.toStdString();
    // Only whole characters are kept: the cut lies on a character boundary.
    EXPECT_TRUE(kept.isEmpty() || TextSupport::graphemeEnds(c.text).contains(kept.size()))
        << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, LineFitting,
    ::testing::Values(FitCase{"Fits", QStringLiteral("録音中 3s"), 20, {}},
        FitCase{"Empty", QString(), 0, {}},
        FitCase{"Error",
            QStringLiteral("⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）"), 12,
            ellipsis},
        FitCase{"Silence",
            QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）"), 10,
            ellipsis},
        // The excerpt of a finished dictation keeps its closing "…」".
        FitCase{"DoneExcerpt", QStringLiteral("✓ 2.4s「今日は晴れています。明日の天気は雨…」"), 12,
            QStringLiteral("…」")},
        // Emoji with joiners and modifiers are never split.
        FitCase{"Emoji",
            QStringLiteral("👩‍💻👩‍💻👩‍💻👍🏽👍🏽👍🏽👩‍💻👩‍💻👩‍💻"
                           "👍"
                           "🏽"
                           "👍"
                           "🏽"
                           "👍"
                           "🏽"),
            4.5, ellipsis},
        // With no room at all only the mark is left.
        FitCase{"NoRoom", QStringLiteral("あいうえお"), 0, ellipsis}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- On the bar, in both appearances and at a larger text zoom ----

struct MessageCase {
    const char* name;
    AppPhase phase;
    QString status;
    std::optional<QString> hint;
    bool retry;
    QString statusEnding;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class BarMessages : public ::testing::Test {
protected:
    void SetUp() override { rig.makeQuiet(); }
    void TearDown() override { EXPECT_TRUE(rig.waitForJobs()); }

    AppStateRig rig;
};

class FloatingBarMessages : public BarMessages,
                            public ::testing::WithParamInterface<MessageCase> { };

// A line that does not fit is shown cut with "…" inside its label, never cut silently at the
// bar's edge, and the bar's tool tip holds the whole texts, one a line.
void expectFitted(const FittedLineLabel& label, const QString& whole, const QString& ending)
{
    const QFontMetricsF metrics(label.font());
    EXPECT_EQ(label.wholeText(), whole);
    EXPECT_LE(metrics.horizontalAdvance(label.text()), label.contentsRect().width())
        << label.text().toStdString();
    ASSERT_TRUE(label.isCut()) << label.text().toStdString();
    ASSERT_TRUE(label.text().endsWith(ending)) << label.text().toStdString();
    const QString kept = label.text().chopped(ending.size());
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_TRUE(whole.startsWith(kept)) << label.text().toStdString();
}

TEST_P(FloatingBarMessages, ALongLineEndsWithAnEllipsisAndTheToolTipHoldsItWhole)
{
    const MessageCase& c = GetParam();
    for (const double zoom : {1.0, 1.5}) {
        for (const auto& [mode, suffix] :
            {std::pair{AppearanceMode::light, "light"}, std::pair{AppearanceMode::dark, "dark"}}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " " << suffix);
            rig.state().shell().applyZoom(zoom, false);
            rig.state().dictation().setStatusText(c.status);
            rig.state().dictation().setStatusHint(c.hint);
            rig.state().dictation().setFloatingBarRetryRecordID(c.retry
                    ? std::optional<QString>(QStringLiteral("2026-01-15T09:00:00.000Z"))
                    : std::nullopt);
            rig.state().dictation().enterPhase(c.phase);
            FloatingBarContentView view(rig.state(), [] { return 789'000'000.0; });
            WindowAppearance::apply(view, mode);
            view.resize(400, 52);
            const QImage image = renderWidget(view);
            test::saveImageSnapshot(image,
                QStringLiteral("floating-bar-cut-%1-zoom%2-%3")
                    .arg(QLatin1String(c.name))
                    .arg(zoom == 1.0 ? 0 : 3)
                    .arg(QLatin1String(suffix)));
            FloatingBar* bar = view.bar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->size(), QSize(400, 52));

            expectFitted(*bar->statusLabel(), c.status, c.statusEnding);
            QStringList whole{c.status};
            if (c.hint) {
                expectFitted(*bar->hintLabel(), *c.hint, ellipsis);
                whole.append(*c.hint);
            }
            EXPECT_EQ(bar->cutLines(), whole);
            EXPECT_EQ(bar->toolTip(), whole.join(QLatin1Char('\n')));
            // The lines stay left of the buttons and inside the capsule's margin.
            const QWidget* column = bar->statusLabel()->parentWidget();
            const int columnRight = column->mapTo(bar, QPoint(column->width(), 0)).x();
            EXPECT_LE(columnRight, 380);
            for (const FloatingBarButton* button : bar->buttons())
                EXPECT_LE(columnRight, button->mapTo(bar, QPoint()).x());
            // Right of the column only the body (and the buttons) is painted.
            const int buttonsLeft
                = bar->buttons().isEmpty() ? 380 : bar->buttons().first()->mapTo(bar, QPoint()).x();
            if (buttonsLeft - columnRight > 2) {
                EXPECT_EQ(test::pixelsUnlike(image,
                              QRectF(columnRight + 1, 3, buttonsLeft - columnRight - 2, 46),
                              FloatingBarPalette::background.cgColor()),
                    0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarMessages,
    ::testing::Values(
        MessageCase{"missingKey", AppPhase::error(789'000'008.0),
            QStringLiteral("⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）"),
            std::nullopt, false, ellipsis},
        MessageCase{"silence", AppPhase::error(789'000'008.0),
            QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）"),
            QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴"), true,
            ellipsis},
        MessageCase{"doneExcerpt", AppPhase::done(789'000'003.0),
            QStringLiteral("✓ 2.4s「今日は晴れています。明日の天気は雨…」"), std::nullopt, false,
            QStringLiteral("…」")}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that fits again is shown whole, and the tool tip goes away with the cut.
TEST_F(BarMessages, AShortTextAfterALongOneIsWholeAndClearsTheToolTip)
{
    rig.state().dictation().setStatusText(
        QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）"));
    rig.state().dictation().enterPhase(AppPhase::error(789'000'008.0));
    FloatingBarContentView view(rig.state(), [] { return 789'000'000.0; });
    view.resize(400, 52);
    renderWidget(view);
    FloatingBar* bar = view.bar();
    ASSERT_TRUE(bar->statusLabel()->isCut());
    ASSERT_FALSE(bar->toolTip().isEmpty());

    rig.state().dictation().setStatusText(QStringLiteral("✕ 中止しました"));
    renderWidget(view);
    EXPECT_FALSE(bar->statusLabel()->isCut());
    EXPECT_EQ(bar->statusLabel()->text(), QStringLiteral("✕ 中止しました"));
    EXPECT_TRUE(bar->cutLines().isEmpty());
    EXPECT_TRUE(bar->toolTip().isEmpty());
}

} // namespace
