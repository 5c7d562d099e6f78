#include "Views/FailurePanel/FailureDialogView.h"
#include "Views/FailurePanel/FailurePanelCountdown.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"

#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/RetranscriptionLog.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;
using vocapel::test::blend;
using vocapel::test::colorNear;
using vocapel::test::pixelAt;

namespace {

using Action = FailureDialogContent::Action;

const QString recordID = QStringLiteral("2026-12-14T10:00:00.000");

FailureDialogContent plain()
{
    FailureDialogContent value;
    value.cause = QStringLiteral("Gemini の混雑で文字起こしできませんでした");
    value.explanation = QStringLiteral("Google 側の一時的な混雑です。");
    value.googleMessage = QStringLiteral("The model is overloaded. Please try again later.");
    return value;
}

FailureDialogContent billing(bool escalated, bool tierGuidance)
{
    FailureDialogContent value = plain();
    value.failedRecordID = recordID;
    value.escalated = escalated;
    value.tierGuidance = tierGuidance;
    value.tierHint = QStringLiteral("最近の文字起こしはほとんど成功しています。");
    value.billingTitle = QStringLiteral("課金（Tier 1）の設定をおすすめします");
    value.billingMessage = QStringLiteral("無料枠では 1 日の回数に上限があります。Google AI Studio "
                                          "で課金を設定すると上限が大きく上がります。");
    value.billingDisclaimer = QStringLiteral("料金は Google のページでご確認ください。");
    value.links = {{QStringLiteral("使用状況を見る"),
        QUrl(QStringLiteral("https://aistudio.google.com/usage"))}};
    return value;
}

QColor rgb(const MumoRGB& value)
{
    return value.cgColor();
}

class FailureDialogViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        retryLog.emplace(state());
    }
    AppState& state() { return rig.state(); }

    std::unique_ptr<FailureDialogView> view(const FailureDialogContent& content)
    {
        state().failures().presentFailureDialog(content);
        auto result = std::make_unique<FailureDialogView>(state(), content, countdown);
        result->resize(
            FailureDialogView::panelWidth, result->heightForWidth(FailureDialogView::panelWidth));
        return result;
    }

    static QStringList titles(const FailureDialogView& view)
    {
        QStringList texts;
        for (const QAbstractButton* button : view.actionButtons())
            texts.append(button->text());
        return texts;
    }

    AppStateRig rig;
    FailurePanelCountdown countdown{[] { return 0.0; }};
    std::optional<vocapel::test::RetranscriptionLog> retryLog;
    const QStringList& retries() const { return retryLog->requests; }
};

// ---- What each content shows ----

struct ShapeCase {
    const char* name;
    FailureDialogContent content;
    bool block;
    bool billingChoice;
    double billingTitleSize;
    QStringList buttons;
    QList<int> widths;
    bool keptNote;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailureDialogViewShapes : public FailureDialogViewFixture,
                                public ::testing::WithParamInterface<ShapeCase> { };

TEST_P(FailureDialogViewShapes, ShowOnlyWhatTheContentHas)
{
    const ShapeCase& c = GetParam();
    auto shown = view(c.content);
    auto* block = shown->findChild<QWidget*>(QStringLiteral("billingBlock"));
    EXPECT_EQ(block != nullptr, c.block);
    EXPECT_EQ(shown->findChild<QCheckBox*>(QStringLiteral("billingDoNotShowAgain")) != nullptr,
        c.billingChoice);
    if (block) {
        auto* title = block->findChild<MumoText*>(QStringLiteral("billingTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_DOUBLE_EQ(MumoFont::pixelSize(title->font()), c.billingTitleSize);
        EXPECT_TRUE(title->font().bold());
    }
    EXPECT_EQ(titles(*shown), c.buttons);
    QList<int> widths;
    for (const QAbstractButton* button : shown->actionButtons()) {
        widths.append(button->width());
        EXPECT_EQ(button->height(), 48);
    }
    EXPECT_EQ(widths, c.widths);
    bool keptNote = false;
    for (const MumoText* text : shown->findChildren<MumoText*>())
        keptNote |= text->text() == QStringLiteral("録音データは残っています");
    EXPECT_EQ(keptNote, c.keptNote);
    EXPECT_EQ(shown->width(), 620);
}

FailureDialogContent disclaimerOnly()
{
    FailureDialogContent value = plain();
    value.billingDisclaimer = QStringLiteral("料金は Google のページでご確認ください。");
    value.billingTitle = QStringLiteral("タイトルだけ");
    return value;
}

INSTANTIATE_TEST_SUITE_P(Contents, FailureDialogViewShapes,
    ::testing::Values(ShapeCase{"plain", plain(), false, false, 0, {"閉じる"}, {130}, false},
        ShapeCase{
            "title without message", disclaimerOnly(), false, false, 0, {"閉じる"}, {130}, false},
        ShapeCase{"billing, neither escalated nor guidance", billing(false, false), true, false, 17,
            {"履歴を見る", "いいえ", "はい"}, {130, 130, 180}, true},
        ShapeCase{"tier guidance", billing(false, true), true, true, 17,
            {"履歴を見る", "いいえ", "はい"}, {130, 130, 180}, true},
        ShapeCase{"escalated", billing(true, false), true, true, 19,
            {"履歴を見る", "いいえ", "はい"}, {130, 130, 180}, true}));

TEST_F(FailureDialogViewFixture, ProviderTextIsNeverMarkup)
{
    FailureDialogContent content = plain();
    content.googleMessage = QStringLiteral("<b>quota</b> <a href=\"x\">exceeded</a>");
    auto shown = view(content);
    auto* message = shown->findChild<QLabel*>(QStringLiteral("googleMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), *content.googleMessage);
    EXPECT_TRUE(message->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

TEST_F(FailureDialogViewFixture, ALongMessageMakesThePanelTaller)
{
    const int shortHeight = view(plain())->heightForWidth(620);
    FailureDialogContent longer = plain();
    longer.googleMessage = QString();
    for (int i = 0; i < 12; ++i)
        *longer.googleMessage += QStringLiteral("Resource has been exhausted (e.g. check quota). ");
    auto tall = view(longer);
    EXPECT_GT(tall->heightForWidth(620), shortHeight + 60);
    EXPECT_EQ(tall->width(), 620);
    vocapel::test::saveWidgetSnapshot(*tall, QStringLiteral("failure-dialog-long-message"));
}

TEST_F(FailureDialogViewFixture, TheCountdownTextFollowsTheSeconds)
{
    double clock = 0;
    FailurePanelCountdown ticking([&] { return clock; });
    ticking.start(5);
    FailureDialogView shown(state(), plain(), ticking);
    auto* label = shown.findChild<QLabel*>(QStringLiteral("countdown"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("5 秒後にこのウインドウは自動的に閉じます"));
    clock = 1.1;
    ticking.tick();
    EXPECT_EQ(label->text(), QStringLiteral("4 秒後にこのウインドウは自動的に閉じます"));
}

// ---- Answers ----

struct AnswerCase {
    const char* name;
    bool keptRecording;
    Action action;
    QStringList retries;
    MainPage page;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailureDialogAnswers : public FailureDialogViewFixture,
                             public ::testing::WithParamInterface<AnswerCase> { };

TEST_P(FailureDialogAnswers, CloseFirstThenAct)
{
    const AnswerCase& c = GetParam();
    FailureDialogContent content = billing(false, false);
    if (!c.keptRecording)
        content.failedRecordID.reset();
    auto shown = view(content);
    // The choice to turn the panel off is saved by the close that every answer starts with.
    auto* doNotShow = shown->findChild<QCheckBox*>(QStringLiteral("doNotShowAgain"));
    ASSERT_NE(doNotShow, nullptr);
    doNotShow->setChecked(true);
    EXPECT_TRUE(state().failures().failureDialogDoNotShowAgain());
    bool closedBeforeRetry = false;
    QObject::connect(&state().retranscription(), &Retranscription::retranscriptionRequested,
        [&] { closedBeforeRetry = !state().failures().failureDialogContent(); });

    QAbstractButton* button = nullptr;
    for (QAbstractButton* candidate : shown->actionButtons())
        if (candidate->text() == toString(c.action))
            button = candidate;
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_FALSE(state().failures().failureDialogContent());
    EXPECT_EQ(retries(), c.retries);
    if (!c.retries.isEmpty())
        EXPECT_TRUE(closedBeforeRetry);
    EXPECT_EQ(state().shell().selectedPage(), c.page);
    EXPECT_EQ(state().config().unknown.value(QStringLiteral("failure_dialog")), QJsonValue(false));
    EXPECT_FALSE(doNotShow->isChecked());
    if (c.page == MainPage::history)
        EXPECT_EQ(state().history().pendingHistorySelectionID(), recordID);
}

INSTANTIATE_TEST_SUITE_P(Actions, FailureDialogAnswers,
    ::testing::Values(
        AnswerCase{"yes", true, Action::yes, {recordID + " paste reopen"}, MainPage::home},
        AnswerCase{"no", true, Action::no, {}, MainPage::home},
        AnswerCase{"history", true, Action::history, {}, MainPage::history},
        AnswerCase{"close", false, Action::close, {}, MainPage::home}));

TEST_F(FailureDialogViewFixture, TheCloseMarkCloses)
{
    auto shown = view(billing(false, false));
    auto* close = shown->findChild<QAbstractButton*>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), QStringLiteral("閉じる"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(state().failures().failureDialogContent());
    EXPECT_TRUE(retries().isEmpty());
}

TEST_F(FailureDialogViewFixture, TheBillingChoiceIsBoundBothWays)
{
    state().failures().setBillingGuidanceDoNotShowAgain(true);
    auto shown = view(billing(true, false));
    auto* box = shown->findChild<QCheckBox*>(QStringLiteral("billingDoNotShowAgain"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    EXPECT_FALSE(state().failures().billingGuidanceDoNotShowAgain());
    state().failures().setBillingGuidanceDoNotShowAgain(true);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(FailureDialogViewFixture, DefaultAndCancelShortcuts)
{
    auto kept = view(billing(false, false));
    QStringList shortcuts;
    for (const QAbstractButton* button : kept->actionButtons())
        shortcuts.append(button->shortcut().toString());
    EXPECT_EQ(shortcuts, (QStringList{"", "Esc", "Return"}));
    auto closeOnly = view(plain());
    EXPECT_EQ(closeOnly->actionButtons().front()->shortcut().toString(), QStringLiteral("Return"));
}

// ---- Pixels ----

class FailureDialogViewPixels : public FailureDialogViewFixture,
                                public ::testing::WithParamInterface<AppearanceMode> { };

TEST_P(FailureDialogViewPixels, StripeSurfaceAndTransparentCorners)
{
    const bool dark = GetParam() == AppearanceMode::dark;
    auto shown = view(billing(true, false));
    WindowAppearance::apply(*shown, GetParam());
    shown->show();
    const QImage image = shown->grab().toImage();
    const double w = shown->width();
    const double h = shown->height();
    ASSERT_GT(h, 400);
    // The leading stripe over the full height, 6 points wide.
    for (double y : {30.0, h / 2, h - 30})
        EXPECT_TRUE(colorNear(pixelAt(image, {3, y}), rgb(Color::mumoWarning.rgb(dark))));
    EXPECT_TRUE(colorNear(pixelAt(image, {7, h / 2}), rgb(Color::mumoSurface.rgb(dark))));
    // Outside the radius-20 outline nothing is drawn.
    for (QPointF corner :
        {QPointF(1, 1), QPointF(w - 2, 1), QPointF(1, h - 2), QPointF(w - 2, h - 2)})
        EXPECT_EQ(pixelAt(image, corner).alpha(), 0) << corner.x() << "," << corner.y();
    // The insisting billing block is tinted with the accent.
    auto* block = shown->findChild<QWidget*>(QStringLiteral("billingBlock"));
    ASSERT_NE(block, nullptr);
    const QPoint inside
        = block->mapTo(shown.get(), QPoint(block->width() - 4, block->height() / 2));
    EXPECT_TRUE(colorNear(pixelAt(image, inside),
        blend(rgb(Color::mumoAccent.rgb(dark)), rgb(Color::mumoSurface.rgb(dark)), 0.12), 2));
    vocapel::test::saveImageSnapshot(image,
        dark ? QStringLiteral("failure-dialog-dark") : QStringLiteral("failure-dialog-light"));
    auto closeOnly = view(plain());
    WindowAppearance::apply(*closeOnly, GetParam());
    closeOnly->show();
    vocapel::test::saveWidgetSnapshot(*closeOnly,
        dark ? QStringLiteral("failure-dialog-close-dark")
             : QStringLiteral("failure-dialog-close-light"));
}

INSTANTIATE_TEST_SUITE_P(Appearances, FailureDialogViewPixels,
    ::testing::Values(AppearanceMode::light, AppearanceMode::dark));

} // namespace
