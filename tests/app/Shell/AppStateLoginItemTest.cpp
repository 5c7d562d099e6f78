#include "Shell/LoginItem.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

struct RegistrationCase {
    const char* name;
    LoginItemServiceStatus status;
    bool wanted;
    // The calls after the first status read; the refresh's read comes last.
    QStringList calls;
};

class UpdateLoginItem : public ::testing::TestWithParam<RegistrationCase> { };

TEST_P(UpdateLoginItem, ChangesOnlyWhatDiffersAndRefreshesAfterwards)
{
    const RegistrationCase& c = GetParam();
    AppStateRig rig;
    LoginItem& item = rig.make().loginItem();
    rig.loginItems->current = c.status;
    rig.loginItems->calls.clear();

    item.updateLoginItemRegistration(c.wanted);

    EXPECT_EQ(rig.loginItems->calls, QStringList{QStringLiteral("status")} + c.calls);
    EXPECT_EQ(item.loginItemStatus(), rig.loginItems->current);
    EXPECT_EQ(item.loginItemEnabled(), rig.loginItems->current == LoginItemServiceStatus::enabled);
}

const QString reg = QStringLiteral("register");
const QString unreg = QStringLiteral("unregister");
const QString status = QStringLiteral("status");

INSTANTIATE_TEST_SUITE_P(AppStateLoginItem, UpdateLoginItem,
    ::testing::Values(RegistrationCase{"enableFromNotRegistered",
                          LoginItemServiceStatus::notRegistered, true, {reg, status}},
        RegistrationCase{"enableWhenEnabled", LoginItemServiceStatus::enabled, true, {status}},
        RegistrationCase{
            "disableWhenEnabled", LoginItemServiceStatus::enabled, false, {unreg, status}},
        RegistrationCase{
            "disableWhenNotRegistered", LoginItemServiceStatus::notRegistered, false, {status}},
        RegistrationCase{"enableWhileAwaitingApproval", LoginItemServiceStatus::requiresApproval,
            true, {reg, status}},
        RegistrationCase{"disableWhileAwaitingApproval", LoginItemServiceStatus::requiresApproval,
            false, {status}},
        RegistrationCase{
            "enableWhenNotFound", LoginItemServiceStatus::notFound, true, {reg, status}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStateLoginItem, AFailedRegistrationRefreshesTheStatusBeforeItIsShown)
{
    AppStateRig rig;
    AppState& state = rig.make();
    rig.loginItems->current = LoginItemServiceStatus::requiresApproval;
    rig.loginItems->failure = true;
    QStringList shown;
    QObject::connect(
        &state.shell(), &Shell::errorNoticeRequested, &state, [&](const QString& text) {
            shown.append(text);
            // The switch already shows the real state when the notice appears.
            EXPECT_EQ(
                state.loginItem().loginItemStatus(), LoginItemServiceStatus::requiresApproval);
        });

    try {
        state.loginItem().updateLoginItemRegistration(true);
        ADD_FAILURE() << "no error thrown";
    } catch (const std::exception& error) {
        state.loginItem().showLoginItemRegistrationError(error);
    }

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("自動起動の設定に失敗しました\n")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("“autostart”")));
    EXPECT_FALSE(state.loginItem().loginItemEnabled());
}

TEST(AppStateLoginItem, ErrorWithoutCallbackIsACriticalAlert)
{
    AppStateRig rig;
    AppState& state = rig.make();
    state.loginItem().showLoginItemRegistrationError(std::runtime_error("denied"));
    ASSERT_EQ(rig.alerts->requests.size(), 1);
    EXPECT_EQ(rig.alerts->requests[0].style, AlertRequest::Style::critical);
    EXPECT_EQ(rig.alerts->requests[0].messageText, QStringLiteral("ボカペル"));
    EXPECT_EQ(rig.alerts->requests[0].informativeText,
        QStringLiteral("自動起動の設定に失敗しました\ndenied"));
}

TEST(AppStateLoginItem, StatusValuesBeyondTheKnownOnesReadAsNotFound)
{
    EXPECT_EQ(loginItemServiceStatus(0), LoginItemServiceStatus::notRegistered);
    EXPECT_EQ(loginItemServiceStatus(1), LoginItemServiceStatus::enabled);
    EXPECT_EQ(loginItemServiceStatus(2), LoginItemServiceStatus::requiresApproval);
    EXPECT_EQ(loginItemServiceStatus(3), LoginItemServiceStatus::notFound);
    EXPECT_EQ(loginItemServiceStatus(4), LoginItemServiceStatus::notFound);
    EXPECT_EQ(loginItemServiceStatus(-1), LoginItemServiceStatus::notFound);
}

} // namespace
