#include "Views/FloatingBar/FloatingBar.h"

#include "Dictation/DictationSession.h"
#include "Dictation/DictationStatusText.h"
#include "Dictation/RecordingHint.h"
#include "Foundation/TextSupport.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Shell/Shell.h"
#include "Views/FloatingBar/FittedTextLabel.h"
#include "Views/FloatingBar/FloatingBarButton.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QFontMetricsF>
#include <QScreen>
#include <algorithm>
#include <cmath>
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
    const QString shown = FittedTextLabel::fitted(c.text, metrics, room);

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

// ---- On the bar: every text the program writes shows whole ----

const QString hotkey = QStringLiteral("Shift+Super+Space");
// 80 characters of a refusal in the service's words, as the OpenAI message quotes them.
const QString serviceWords = QStringLiteral(
    "Invalid file format. Supported formats: ['flac', 'm4a', 'mp3', 'mp4', 'mpeg', 'mp");
// 70 characters of a quota message, as the quota hint quotes them.
const QString quotaWords
    = QStringLiteral("Quota exceeded for metric: generativelanguage.googleapis.com/generate_c");

struct MessageCase {
    const char* name;
    AppPhase phase;
    QString status;
    std::optional<QString> hint;
    bool retry;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

// The texts the state writes into the bar in each phase (with the longest of the texts that
// quote someone else), each with the hint and the buttons it comes with.
std::vector<MessageCase> barTexts()
{
    const AppPhase recording = AppPhase::recording(RecordingMode::dictate(), 788'999'990.0);
    const AppPhase processing = AppPhase::processing(RecordingMode::dictate(), 12);
    const AppPhase done = AppPhase::done(789'000'003.0);
    const AppPhase error = AppPhase::error(789'000'008.0);
    const QString retryHint = DictationStatusText::retryHint();
    return {
        {"idle", AppPhase::idle(), QStringLiteral("[") + hotkey + QStringLiteral("] で録音"),
            std::nullopt, false},
        {"recording", recording, QStringLiteral("録音中 128s"),
            RecordingHint::text(RecordingMode::dictate(), hotkey, false), false},
        {"recordingHeld", recording, QStringLiteral("録音中 128s"),
            RecordingHint::text(RecordingMode::dictate(), hotkey, true), false},
        {"recordingEdit", recording, QStringLiteral("編集指示を録音中 128s"),
            RecordingHint::text(
                RecordingMode::edit(), QStringLiteral("Shift+Ctrl+Alt+Super+Space"), false),
            false},
        {"processing", processing, QStringLiteral("✨ 整えています… (128s の音声)"), std::nullopt,
            false},
        {"processingEdit", processing, QStringLiteral("✨ 編集しています… (128s の音声)"),
            std::nullopt, false},
        {"processingLive", processing, QStringLiteral("✨ 確定しています… (540s の音声)"),
            std::nullopt, false},
        {"done", done,
            DictationStatusText::success(
                12.3, QStringLiteral("今日は晴れています。明日の天気は雨でしょう。")),
            std::nullopt, false},
        {"retranscribed", done, QStringLiteral("✓ 再文字起こし完了（コピーしました）"),
            std::nullopt, false},
        {"captureBoth", done, QStringLiteral("✓ コピーしてデスクトップに保存しました"),
            std::nullopt, false},
        {"captureDesktop", done, QStringLiteral("✓ デスクトップに保存しました"), std::nullopt,
            false},
        {"captureClipboard", done, QStringLiteral("✓ スクリーンショットをコピーしました"),
            std::nullopt, false},
        {"canceled", AppPhase::canceled(789'000'001.5), QStringLiteral("✕ 中止しました"),
            std::nullopt, false},
        {"screenRecordingPermission", error,
            QStringLiteral(
                "⚠ 画面収録の許可が必要です（システム設定 → プライバシーとセキュリティ → "
                "画面収録 で ボカペル をオン）"),
            std::nullopt, false},
        {"captureFailed", error, QStringLiteral("⚠ スクリーンショットを撮れませんでした"),
            std::nullopt, false},
        {"noSelection", error, QStringLiteral("⚠ 先に編集したい文字を選択してから押してください"),
            std::nullopt, false},
        {"copiedOnly", error, QStringLiteral("⚠ 許可が無いため貼り付けできません（コピー済み）"),
            std::nullopt, false},
        {"formattingFallback", error, APIKeyMessages::formattingFallback(), std::nullopt, false},
        {"missingKey", error, QStringLiteral("⚠ ") + APIKeyMessages::openAIRecordingBlocked(),
            std::nullopt, false},
        {"silence", error,
            QStringLiteral("⚠ 音声が入っていませんでした（マイクに声が届いていません）"), retryHint,
            true},
        {"busyService", error,
            QStringLiteral(
                "⚠ Google（Gemini）側が混雑・障害中です。ボカペルの不具合ではありません。"
                "数分おいてもう一度お試しください"),
            retryHint, true},
        {"blocked", error,
            QStringLiteral("⚠ Gemini が今回の音声をブロックしました（理由: PROHIBITED_CONTENT）。"
                           "ボカペルの判定ではありません"),
            retryHint, true},
        {"fileTooLarge", error,
            QStringLiteral(
                "⚠ ファイルが大きすぎます（OpenAI は 1 ファイル 25 MB まで）。"
                "ファイル文字起こしのモデルで Gemini を選ぶか、ファイルを分けてください"),
            std::nullopt, false},
        {"serviceRefusal", error,
            QStringLiteral("⚠ OpenAI が受け付けませんでした（") + serviceWords
                + QStringLiteral("）"),
            retryHint, true},
        {"quota", error, GeminiUserErrorMessage::quota(), quotaWords + QStringLiteral("…"), false},
        {"microphone", error,
            QStringLiteral("⚠ マイクを開けません: ")
                + QStringLiteral(
                    "QAudioSource could not open the device: pa_stream_connect_record() failed"),
            std::nullopt, false},
        {"launcherURL", error, QStringLiteral("⚠ URL が正しくありません"), std::nullopt, false},
    };
}

class BarMessages : public ::testing::Test {
protected:
    void SetUp() override { rig.makeQuiet(); }
    void TearDown() override { EXPECT_TRUE(rig.waitForJobs()); }

    // The bar showing `c` at `zoom`, its host as high as the bar asks to be.
    std::unique_ptr<FloatingBarContentView> show(const MessageCase& c, double zoom)
    {
        rig.state().shell().applyZoom(zoom, false);
        rig.state().dictation().setStatusText(c.status);
        rig.state().dictation().setStatusHint(c.hint);
        rig.state().dictation().setFloatingBarRetryRecordID(c.retry
                ? std::optional<QString>(QStringLiteral("2026-01-15T09:00:00.000Z"))
                : std::nullopt);
        rig.state().dictation().enterPhase(c.phase);
        auto view
            = std::make_unique<FloatingBarContentView>(rig.state(), [] { return 789'000'000.0; });
        view->resize(400, view->wantedHeight());
        return view;
    }

    AppStateRig rig;
};

class FloatingBarMessages : public BarMessages,
                            public ::testing::WithParamInterface<MessageCase> { };

// A text shows whole in its label: every line it is drawn in fits the label's width, at no
// less than the smallest size a line may shrink to, and the label lies inside the bar.
void expectWhole(
    const FittedTextLabel& label, const QString& whole, double points, const FloatingBar& bar)
{
    SCOPED_TRACE(whole.toStdString());
    EXPECT_EQ(label.wholeText(), whole);
    EXPECT_FALSE(label.isCut());
    EXPECT_EQ(label.drawnLines().join(QString()), whole);
    const QFontMetricsF metrics(label.fit().font);
    // White space at a line's end takes no room.
    for (QString line : label.drawnLines()) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        EXPECT_LE(metrics.horizontalAdvance(line), label.width() + 0.5) << line.toStdString();
    }
    EXPECT_GE(MumoFont::pixelSize(label.fit().font), points * BarTextFit::minimumScale - 0.01);
    EXPECT_GE(label.height(), std::floor(label.fit().height));
    const QRect inBar(label.mapTo(&bar, QPoint()), label.size());
    EXPECT_TRUE(bar.rect().contains(inBar)) << "label " << inBar.y() << "+" << inBar.height()
                                            << " in a bar " << bar.height() << " high";
}

TEST_P(FloatingBarMessages, EveryTextShowsWhole)
{
    const MessageCase& c = GetParam();
    for (const double zoom : {1.0, 1.5}) {
        for (const auto& [mode, suffix] :
            {std::pair{AppearanceMode::light, "light"}, std::pair{AppearanceMode::dark, "dark"}}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " " << suffix);
            const auto view = show(c, zoom);
            WindowAppearance::apply(*view, mode);
            const QImage image = renderWidget(*view);
            if (zoom == 1.0 || mode == AppearanceMode::dark)
                test::saveImageSnapshot(image,
                    QStringLiteral("floating-bar-%1-zoom%2-%3")
                        .arg(QLatin1String(c.name))
                        .arg(zoom == 1.0 ? 0 : 3)
                        .arg(QLatin1String(suffix)));
            FloatingBar* bar = view->bar();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->width(), 400);
            EXPECT_EQ(bar->height(), bar->wantedHeight());
            EXPECT_GE(bar->height(), 52);

            expectWhole(*bar->statusLabel(), c.status, 13 * zoom, *bar);
            EXPECT_EQ(!bar->hintLabel()->isHidden(), c.hint.has_value());
            if (c.hint)
                expectWhole(*bar->hintLabel(), *c.hint, 12 * zoom, *bar);
            EXPECT_TRUE(bar->cutLines().isEmpty());
            EXPECT_TRUE(bar->toolTip().isEmpty());
            // The texts stay left of the buttons and inside the capsule's margin.
            const QWidget* column = bar->statusLabel()->parentWidget();
            const int columnRight = column->mapTo(bar, QPoint(column->width(), 0)).x();
            EXPECT_LE(columnRight, 380);
            for (const FloatingBarButton* button : bar->buttons())
                EXPECT_LE(columnRight, button->mapTo(bar, QPoint()).x());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarMessages, ::testing::ValuesIn(barTexts()),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that are a little too long for their line shrink a little, and texts that need two
// lines take them smaller where that keeps the bar at its 52 points; the long ones make it
// taller instead of smaller than legible, at their own size.
TEST_F(BarMessages, ALittleTooLongShrinksALongTextMakesTheBarTaller)
{
    const std::vector<MessageCase> texts = barTexts();
    const auto find = [&texts](const char* name) {
        return *std::find_if(texts.begin(), texts.end(),
            [name](const MessageCase& c) { return std::string(c.name) == name; });
    };
    for (const char* name : {"captureBoth", "retranscribed", "processingLive"}) {
        SCOPED_TRACE(name);
        const auto view = show(find(name), 1.0);
        EXPECT_EQ(view->bar()->wantedHeight(), 52);
        EXPECT_FALSE(view->bar()->statusLabel()->fit().wraps);
        EXPECT_LT(MumoFont::pixelSize(view->bar()->statusLabel()->fit().font), 13);
    }
    // The stop key's hint beside the recording's two buttons.
    for (const char* name : {"recording", "recordingHeld"}) {
        SCOPED_TRACE(name);
        const auto view = show(find(name), 1.0);
        EXPECT_EQ(view->bar()->wantedHeight(), 52);
        EXPECT_DOUBLE_EQ(MumoFont::pixelSize(view->bar()->statusLabel()->fit().font), 13);
    }
    for (const char* name : {"serviceRefusal", "busyService", "fileTooLarge"}) {
        SCOPED_TRACE(name);
        const auto view = show(find(name), 1.0);
        EXPECT_GT(view->bar()->wantedHeight(), 52);
        EXPECT_TRUE(view->bar()->statusLabel()->fit().wraps);
        EXPECT_DOUBLE_EQ(MumoFont::pixelSize(view->bar()->statusLabel()->fit().font), 13)
            << "a taller bar keeps the text's size";
    }
}

// Only a text taller than the whole screen is cut: its end shows "…" and the tool tip holds
// it whole. A short text after it shows whole and takes the tip away.
TEST_F(BarMessages, ATextTallerThanTheScreenIsCutAndTheToolTipHoldsItWhole)
{
    QString endless;
    for (int i = 0; i < 400; ++i)
        endless += QStringLiteral("音声が入っていませんでした。");
    const MessageCase huge{
        "huge", AppPhase::error(789'000'008.0), endless, DictationStatusText::retryHint(), true};
    auto view = show(huge, 1.0);
    FloatingBar* bar = view->bar();
    const int screen = bar->screen()->availableGeometry().height();
    EXPECT_EQ(bar->wantedHeight(), screen);
    renderWidget(*view);
    const FittedTextLabel& status = *bar->statusLabel();
    EXPECT_TRUE(status.isCut());
    ASSERT_FALSE(status.drawnLines().isEmpty());
    EXPECT_TRUE(status.drawnLines().last().endsWith(ellipsis));
    EXPECT_LE(status.mapTo(bar, QPoint(0, status.height())).y(), bar->height());
    EXPECT_FALSE(bar->hintLabel()->isCut());
    const QStringList whole{endless, DictationStatusText::retryHint()};
    EXPECT_EQ(bar->cutLines(), whole);
    EXPECT_EQ(bar->toolTip(), whole.join(QLatin1Char('\n')));

    rig.state().dictation().setStatusText(QStringLiteral("✕ 中止しました"));
    rig.state().dictation().setStatusHint(std::nullopt);
    renderWidget(*view);
    EXPECT_FALSE(bar->statusLabel()->isCut());
    EXPECT_EQ(bar->statusLabel()->drawnLines(), QStringList{QStringLiteral("✕ 中止しました")});
    EXPECT_EQ(bar->wantedHeight(), 52);
    EXPECT_TRUE(bar->cutLines().isEmpty());
    EXPECT_TRUE(bar->toolTip().isEmpty());
}

} // namespace
