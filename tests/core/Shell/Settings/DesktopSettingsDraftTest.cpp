#include "Shell/Settings/DesktopSettingsDraft.h"

#include <QJsonValue>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(DesktopSettingsDraft, ReadsTheFailureDialogFlagOnlyFromABoolean)
{
    const struct {
        QJsonValue stored;
        bool expected;
    } cases[] = {
        {QJsonValue(QJsonValue::Undefined), true},
        {QJsonValue(false), false},
        {QJsonValue(true), true},
        {QJsonValue(0), true},
        {QJsonValue(QStringLiteral("false")), true},
    };
    for (const auto& c : cases) {
        AppConfig config = AppConfig::defaults();
        if (!c.stored.isUndefined())
            config.unknown.insert(QStringLiteral("failure_dialog"), c.stored);
        EXPECT_EQ(DesktopSettingsDraft(config).failureDialog, c.expected)
            << c.stored.toVariant().toString().toStdString();
    }
}

TEST(DesktopSettingsDraft, DiffersOnlyInWhatTheSettingsPagesShow)
{
    const AppConfig base = AppConfig::defaults();
    AppConfig unseen = base;
    unseen.barOrigin = StoredBarOrigin{1, 2};
    unseen.mainWindowSize = StoredWindowSize{800, 600};
    EXPECT_EQ(DesktopSettingsDraft(unseen), DesktopSettingsDraft(base));

    AppConfig billing = base;
    billing.billingGuidanceDismissed = true;
    AppConfig model = base;
    model.model = QStringLiteral("gpt-6-luna");
    EXPECT_NE(DesktopSettingsDraft(billing), DesktopSettingsDraft(base));
    EXPECT_NE(DesktopSettingsDraft(model), DesktopSettingsDraft(base));
}

TEST(DesktopSettingsDraft, CountsOnlyRealEditsAsUnsaved)
{
    AppConfig config = AppConfig::defaults();
    config.crashReportPolicy = QStringLiteral("sometimes"); // shown normalised
    config.uiScale = 1.5; // not shown at all
    DesktopSettingsDraft draft(config);
    EXPECT_FALSE(draft.hasUnsavedChanges(config));
    EXPECT_TRUE(draft.showsBillingGuidance());

    draft.setShowsBillingGuidance(false);
    EXPECT_TRUE(draft.billingGuidanceDismissed);
    EXPECT_TRUE(draft.hasUnsavedChanges(config));
    draft.setShowsBillingGuidance(true);
    EXPECT_FALSE(draft.hasUnsavedChanges(config));

    draft.draft.maxSeconds = QStringLiteral("5");
    EXPECT_TRUE(draft.hasUnsavedChanges(config));
}
