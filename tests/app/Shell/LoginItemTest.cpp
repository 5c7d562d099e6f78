#include "Shell/LoginItem.h"

#include "State/AppState.h"

#include "fakes/FakeLoginItemService.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone over a login item of its own; the state only shows its notices.
class LoginItemAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        item = std::make_unique<LoginItem>(*state, service);
    }

    AppStateRig rig;
    AppState* state = nullptr;
    std::shared_ptr<FakeLoginItemService> service = std::make_shared<FakeLoginItemService>();
    std::unique_ptr<LoginItem> item;
};

TEST_F(LoginItemAlone, TheSwitchRegistersTheItemAndEndsTheSuggestion)
{
    item->refreshLoginItemStatus();
    ASSERT_TRUE(item->shouldShowLoginItemSuggestion());
    QSignalSpy enabled(item.get(), &LoginItem::loginItemEnabledChanged);
    service->calls.clear();

    item->updateLoginItemRegistration(true);

    EXPECT_EQ(service->calls,
        (QStringList{
            QStringLiteral("status"), QStringLiteral("register"), QStringLiteral("status")}));
    EXPECT_EQ(item->loginItemStatus(), LoginItemServiceStatus::enabled);
    EXPECT_TRUE(item->loginItemEnabled());
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_FALSE(item->shouldShowLoginItemSuggestion());
    EXPECT_TRUE(rig.loginItems->calls.isEmpty()) << "the state's own item untouched";
}

} // namespace
