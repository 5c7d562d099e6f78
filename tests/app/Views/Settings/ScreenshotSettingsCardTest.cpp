#include "Views/Settings/Cards/ScreenshotSettingsCard.h"

#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SegmentedPicker.h"
#include "Views/Settings/Rows/SettingToggle.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class ScreenshotCard : public ::testing::Test {
protected:
    void build(const AppConfig& config = AppConfig::defaults())
    {
        rig.makeQuiet(config);
        card = std::make_unique<ScreenshotSettingsCard>(rig.state());
        card->resize(900, 300);
    }
    const SettingsDraft& draft() { return rig.state().settings().settingsDraft().draft; }
    void setTargets(bool clipboard, bool desktop)
    {
        DesktopSettingsDraft next = rig.state().settings().settingsDraft();
        next.draft.screenshotToClipboard = clipboard;
        next.draft.screenshotToDesktop = desktop;
        rig.state().settings().setSettingsDraft(next);
    }
    void type(const QString& text)
    {
        card->filenameField()->selectAll();
        card->filenameField()->del();
        if (!text.isEmpty())
            QTest::keyClicks(card->filenameField(), text);
    }
    QString nowAs(const QString& pattern) const
    {
        return rig.clock.now().toTimeZone(QTimeZone::systemTimeZone()).toString(pattern);
    }

    AppStateRig rig;
    std::unique_ptr<ScreenshotSettingsCard> card;
};

TEST_F(ScreenshotCard, UncheckingTheLastDestinationIsRefusedAndTheBoxStaysChecked)
{
    build();
    const struct {
        bool clipboard;
        bool desktop;
        QCheckBox* (ScreenshotSettingsCard::*box)() const;
        bool after[2];
    } cases[] = {
        {true, false, &ScreenshotSettingsCard::clipboardBox, {true, false}},
        {false, true, &ScreenshotSettingsCard::desktopBox, {false, true}},
        {true, true, &ScreenshotSettingsCard::desktopBox, {true, false}},
        {true, true, &ScreenshotSettingsCard::clipboardBox, {false, true}},
        {false, true, &ScreenshotSettingsCard::clipboardBox, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipboard << c.desktop);
        setTargets(c.clipboard, c.desktop);
        (card.get()->*c.box)()->click();
        EXPECT_EQ(draft().screenshotToClipboard, c.after[0]);
        EXPECT_EQ(draft().screenshotToDesktop, c.after[1]);
        EXPECT_EQ(card->clipboardBox()->isChecked(), c.after[0]);
        EXPECT_EQ(card->desktopBox()->isChecked(), c.after[1]);
    }
}

TEST_F(ScreenshotCard, FormatPopupAndTemplateGoIntoTheDraft)
{
    build();
    EXPECT_EQ(card->clipboardBox()->text(), QStringLiteral("クリップボードにコピー"));
    EXPECT_EQ(card->desktopBox()->text(), QStringLiteral("デスクトップに保存"));
    EXPECT_EQ(card->format()->selectedValue(), QStringLiteral("png"));
    EXPECT_EQ(card->format()->segmentButton(0)->text(), QStringLiteral("PNG"));
    EXPECT_EQ(card->format()->width(), 160);
    card->format()->segmentButton(1)->click();
    EXPECT_EQ(draft().screenshotFormat, QStringLiteral("jpeg"));
    EXPECT_EQ(card->format()->selectedValue(), QStringLiteral("jpeg"));

    const bool popup = draft().screenshotShowEditPopup;
    card->editPopup()->toggle()->click();
    EXPECT_EQ(draft().screenshotShowEditPopup, !popup);

    EXPECT_EQ(card->filenameField()->width(), 360);
    type(QStringLiteral(" shot "));
    EXPECT_EQ(draft().screenshotFilenameTemplate, QStringLiteral(" shot "));
}

TEST_F(ScreenshotCard, ThePreviewFollowsTemplateAndFormatAtTheStatesTime)
{
    build();
    const struct {
        const char* typed;
        const char* format;
        QString preview;
    } cases[] = {
        {"shot", "jpeg", QStringLiteral("例: shot.jpg")},
        {"shot", "png", QStringLiteral("例: shot.png")},
        {"", "png",
            QStringLiteral("例: ボカペル スクリーンショット ")
                + nowAs(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".png")},
        {"   ", "jpeg",
            QStringLiteral("例: ボカペル スクリーンショット ")
                + nowAs(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".jpg")},
        {"{yyyyMMdd_HHmmss}_shot", "jpeg",
            QStringLiteral("例: ") + nowAs(QStringLiteral("yyyyMMdd_HHmmss"))
                + QStringLiteral("_shot.jpg")},
        {"a:b/c", "png", QStringLiteral("例: a-b-c.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        card->format()
            ->segmentButton(QString::fromUtf8(c.format) == QStringLiteral("jpeg") ? 1 : 0)
            ->click();
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(card->preview()->text(), c.preview);
    }
}

} // namespace
