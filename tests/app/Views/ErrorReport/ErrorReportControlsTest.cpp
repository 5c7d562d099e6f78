#include "Views/ErrorReport/ErrorReportControls.h"
#include "Foundation/FileSupport.h"
#include "Reports/Reports.h"
#include "Views/ErrorReport/ErrorReportSettingsRow.h"
#include "Views/Kit/Controls/PaddedButton.h"
#include "Views/Kit/Panels/ThemedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include "support/ErrorReportRig.h"
#include "support/WidgetSnapshot.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class ErrorReportControlsTest : public ::testing::Test, protected ErrorReportRig {
protected:
    void SetUp() override
    {
        // The state's own model reads the service the test sets here: none at first.
        rig.errorReport.destination = [this] { return stateService; };
        rig.makeQuiet();
    }

    const BugReportDestination usable = destination;
    BugReportDestination stateService;
};

const char* variantName(bool isHome)
{
    return isHome ? "home" : "settings";
}

QString shownPath(const QString& path)
{
    return FileSupport::homeShortened(path, QDir::homePath());
}

} // namespace

TEST_F(ErrorReportControlsTest, ButtonFollowsTheSendAndTheResultShowsInItsColour)
{
    struct Case {
        bool isHome;
        std::optional<int> status;
        const char* idleTitle;
        const char* resultText;
        const MumoColorToken* color;
    };
    const Case cases[] = {
        {true, 200, "このエラーを作者に送る", "送信しました。ありがとうございます",
            &Color::mumoSuccessGreen},
        {true, 429, "このエラーを作者に送る", "送りすぎです。1 分待ってからもう一度",
            &Color::mumoWarningText},
        {false, 200, "直近のエラーとログを送る", "送信しました。ありがとうございます",
            &Color::mumoSuccessGreen},
        {false, std::nullopt, "直近のエラーとログを送る",
            "送信できませんでした（通信を確認してください）", &Color::mumoWarningText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(variantName(c.isHome));
        auto model = makeModel();
        ErrorReportControls controls(rig.state(), *model, c.isHome, session);
        controls.resize(560, 40);
        controls.show();
        PaddedButton* button = controls.findChild<PaddedButton*>("errorReportButton");
        MumoText* result = controls.findChild<MumoText*>("errorReportResult");
        ASSERT_TRUE(button && result);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.idleTitle));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(result->isVisible());
        EXPECT_FALSE(controls.unavailableNote()->isVisible());

        const qsizetype before = session->requestCount();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() > before; }));
        EXPECT_EQ(button->text(), QStringLiteral("送信中…"));
        EXPECT_FALSE(button->isEnabled());
        // A click on the disabled button sends nothing more.
        QTest::mouseClick(button, Qt::LeftButton);

        endUpload(*model, c.status);
        EXPECT_EQ(session->requestCount(), before + 1);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.idleTitle));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->text(), QString::fromUtf8(c.resultText));
        EXPECT_EQ(result->drawnColor(), c.color->color(*result));
        EXPECT_EQ(result->font().pointSizeF(), MumoFont::scaled(*result, 12).pointSizeF());

        timers.advance(10);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(result->isVisible());
    }
}

TEST_F(ErrorReportControlsTest, HomeVariantSitsAtTheRightEdgeSettingsVariantAfterItsLabel)
{
    for (const bool isHome : {true, false}) {
        SCOPED_TRACE(variantName(isHome));
        auto model = makeModel();
        ErrorReportControls controls(rig.state(), *model, isHome, session);
        controls.resize(600, 40);
        controls.show();
        click(*model);
        endUpload(*model, 200);
        QCoreApplication::processEvents();
        const QWidget* button = controls.findChild<QWidget*>("errorReportButton");
        const QWidget* result = controls.findChild<QWidget*>("errorReportResult");
        ASSERT_TRUE(button && result);
        if (isHome) {
            // Pushed to the right: the result just before the button at the right edge.
            EXPECT_EQ(button->geometry().right(), controls.width() - 1);
            EXPECT_LT(result->geometry().right(), button->geometry().left());
        } else {
            const QWidget* label = controls.findChild<QWidget*>("errorReportLabel");
            ASSERT_TRUE(label);
            EXPECT_EQ(label->geometry().left(), 0);
            EXPECT_EQ(label->width(), 230);
            EXPECT_GE(button->geometry().left(), 230);
            EXPECT_EQ(button->size(), button->sizeHint());
            EXPECT_GT(result->geometry().left(), button->geometry().right());
        }
        timers.advance(10);
    }
}

TEST_F(ErrorReportControlsTest, SettingsRowDrivesTheStatesModelAndExplains)
{
    stateService = usable;
    ThemedSurface window;
    auto* layout = new QVBoxLayout(&window);
    auto* row = new ErrorReportSettingsRow(rig.state(), session);
    layout->addWidget(row);
    layout->addStretch();
    window.resize(640, 140);
    window.show();

    EXPECT_EQ(row->controls()->isHome(), false);
    EXPECT_EQ(row->explanation()->text(),
        QStringLiteral(
            "うまく動かないとき、作者に状況を送れます。送るのは直近のエラー文・バージョン・OS・"
            "ログの末尾 200 行だけです（API "
            "キー・録音した内容・連絡先は含みません。返信はしません）"));
    EXPECT_EQ(row->explanation()->drawnColor(), Color::mumoSub.color(*row->explanation()));
    // The whole explanation shows, wrapped below the controls.
    MumoText* explanation = row->explanation();
    EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width()));
    EXPECT_GT(explanation->height(), 1.5 * QFontMetricsF(explanation->font()).lineSpacing());
    EXPECT_EQ(row->explanation()->geometry().top(), row->controls()->geometry().bottom() + 1 + 4);

    // The state's own model sends through the row's session; here the upload fails.
    QTest::mouseClick(row->controls()->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->requestCount() == 1; }));
    endUpload(rig.state().reports().errorReport(), std::nullopt);
    EXPECT_EQ(row->controls()->resultLine()->text(),
        QStringLiteral("送信できませんでした（通信を確認してください）"));
    // Too narrow for the result on one line: it wraps beside the button, which keeps its size.
    QCoreApplication::processEvents();
    QWidget* button = row->controls()->button();
    EXPECT_EQ(button->size(), button->sizeHint());
    EXPECT_GT(row->controls()->resultLine()->geometry().left(), button->geometry().right());
    EXPECT_LE(row->controls()->resultLine()->geometry().right(), row->controls()->width());
    EXPECT_FALSE(saveWidgetSnapshot(window, QStringLiteral("error-report-settings-row")).isEmpty());
}

TEST_F(ErrorReportControlsTest, WithoutAServiceBothVariantsSayNoneIsSetAndSendNothing)
{
    destination = {};
    for (const bool isHome : {true, false}) {
        SCOPED_TRACE(variantName(isHome));
        auto model = makeModel();
        ErrorReportControls controls(rig.state(), *model, isHome, session);
        controls.resize(600, 120);
        controls.show();
        QCoreApplication::processEvents();
        MumoText* note = controls.unavailableNote();
        PaddedButton* button = controls.button();

        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(),
            isHome ? QStringLiteral("報告先が設定されていないため、このエラーは作者に送れません")
                   : QStringLiteral("報告先が設定されていないため、送信できません（設定ファイル ")
                    + shownPath(model->settingsFile())
                    + QStringLiteral(" の vocapel.bugReport.origin と vocapel.bugReport.token "
                                     "で設定します）"));
        EXPECT_FALSE(button->isEnabled());
        if (isHome) {
            // In the link's place at the right edge of the card.
            EXPECT_FALSE(button->isVisible());
            EXPECT_EQ(note->geometry().right(), controls.width() - 1);
        } else {
            // Below the greyed button, whose reason it gives.
            EXPECT_TRUE(button->isVisible());
            EXPECT_GT(note->geometry().top(), button->geometry().bottom());
            EXPECT_GE(note->height(), note->heightForWidth(note->width()));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        button->click();

        EXPECT_EQ(rig.state().jobs().activeCount(), 0);
        EXPECT_EQ(session->requestCount(), 0);
        EXPECT_FALSE(controls.resultLine()->isVisible());
    }
}

TEST_F(ErrorReportControlsTest, TheServiceIsReadAgainWhenTheRowShowsAndAtAClick)
{
    for (const bool isHome : {true, false}) {
        SCOPED_TRACE(variantName(isHome));
        destination = {};
        auto model = makeModel();
        ErrorReportControls controls(rig.state(), *model, isHome, session);
        controls.show();
        ASSERT_TRUE(controls.unavailableNote()->isVisible());

        // Set while the row was out of view: shown again, it offers the send.
        destination = usable;
        controls.hide();
        controls.show();
        EXPECT_FALSE(controls.unavailableNote()->isVisible());
        EXPECT_TRUE(controls.button()->isVisible());
        EXPECT_TRUE(controls.button()->isEnabled());

        // Gone while in view: the click sends nothing and the row says why.
        destination = {};
        controls.button()->click();
        EXPECT_EQ(session->requestCount(), 0);
        EXPECT_TRUE(controls.unavailableNote()->isVisible());
        EXPECT_FALSE(controls.button()->isEnabled());
        EXPECT_EQ(rig.newLogLines(),
            QStringList{QStringLiteral("[error-report] not sent: no report service is set")});
    }
}

TEST_F(ErrorReportControlsTest, Snapshots)
{
    for (const bool isHome : {true, false}) {
        auto idleModel = makeModel();
        auto model = makeModel();
        ErrorReportModel::Environment withoutService = environment();
        withoutService.destination = [] { return BugReportDestination(); };
        ErrorReportModel unavailableModel(
            QStringLiteral("/home/alice"), QStringLiteral("alice"), withoutService);
        ThemedSurface window;
        auto* layout = new QVBoxLayout(&window);
        auto* idle = new ErrorReportControls(rig.state(), *idleModel, isHome, session);
        auto* shown = new ErrorReportControls(rig.state(), *model, isHome, session);
        auto* unavailable = new ErrorReportControls(rig.state(), unavailableModel, isHome, session);
        layout->addWidget(idle);
        layout->addWidget(shown);
        layout->addWidget(unavailable);
        window.resize(600, 200);
        window.show();
        click(*model);
        endUpload(*model, 429);
        QCoreApplication::processEvents();
        EXPECT_FALSE(saveWidgetSnapshot(
            window, QStringLiteral("error-report-%1").arg(QLatin1String(variantName(isHome))))
                         .isEmpty());
        timers.advance(10);
    }
}
