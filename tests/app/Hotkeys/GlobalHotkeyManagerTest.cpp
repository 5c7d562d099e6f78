#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Settings/AppConfig.h"
#include "fakes/FakeGlobalHotkeyBackend.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Kind = GlobalHotkeyBackend::EventKind;

class GlobalHotkeyManagerTest : public ::testing::Test {
protected:
    // Registrations of the default hotkeys whose callbacks append "<id> pressed" or
    // "<id> released" to `calls`.
    QList<HotkeyRegistration> defaults()
    {
        QList<HotkeyRegistration> list;
        for (const HotkeyAssignment& assignment :
            HotkeyAssignmentValidator::assignments(AppConfig{})) {
            const quint32 id = assignment.target.carbonID();
            list.append(
                {assignment, [this, id] { calls.append(QStringLiteral("%1 pressed").arg(id)); },
                    [this, id] { calls.append(QStringLiteral("%1 released").arg(id)); }});
        }
        return list;
    }

    std::optional<HotkeyRegistrationError> registerAll(const QList<HotkeyRegistration>& list)
    {
        try {
            manager.registerAll(list);
        } catch (const HotkeyRegistrationError& error) {
            return error;
        }
        return std::nullopt;
    }

    FakeGlobalHotkeyBackend backend;
    GlobalHotkeyManager manager{backend};
    QStringList calls;
};

TEST_F(GlobalHotkeyManagerTest, RegistersEachKeyUnderItsTargetsId)
{
    ASSERT_EQ(registerAll(defaults()), std::nullopt);

    EXPECT_EQ(backend.registeredIds(), QList<quint32>({1, 2, 9, 10}));
    EXPECT_EQ(backend.registered[0].keyCode, 49u);
    EXPECT_EQ(backend.registered[0].modifiers, 0x300u);
    EXPECT_EQ(backend.registered[3].keyCode, 21u);
    EXPECT_EQ(backend.registered[3].modifiers, 0x900u);
}

TEST_F(GlobalHotkeyManagerTest, EachRegistrationReplacesTheWholeSet)
{
    ASSERT_EQ(registerAll(defaults()), std::nullopt);
    QList<HotkeyRegistration> dictateOnly = defaults().mid(0, 1);
    ASSERT_EQ(registerAll(dictateOnly), std::nullopt);
    EXPECT_EQ(backend.registeredIds(), QList<quint32>{1});

    manager.unregisterAll();
    EXPECT_TRUE(backend.registered.isEmpty());
    EXPECT_TRUE(backend.handler) << "the handler stays installed";
}

TEST_F(GlobalHotkeyManagerTest, ARefusedKeyUndoesAllAndNamesOnlyThatKey)
{
    ASSERT_EQ(registerAll(defaults()), std::nullopt);
    backend.refusedKeyCodes = {21}; // "4", the screenshot key
    backend.registerCalls = 0;

    auto error = registerAll(defaults());

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->failedTargets(),
        QList<HotkeyRegistrationTarget>{HotkeyRegistrationTarget::screenshot()});
    EXPECT_EQ(error->failures(),
        QList<HotkeySaveFailure>({{HotkeyRegistrationTarget::screenshot(),
            QStringLiteral("Alt+Super+4"), std::nullopt}}));
    EXPECT_TRUE(backend.registered.isEmpty());
    EXPECT_EQ(backend.registerCalls, 4);

    // The callbacks went with the keys: a late event of a released key does nothing.
    backend.fire(Kind::pressed, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(GlobalHotkeyManagerTest, EveryKeyIsTriedAndTheOnesAfterARefusalAreReleasedToo)
{
    backend.refusedKeyCodes = {49}; // space: dictation, edit and launcher

    auto error = registerAll(defaults());

    ASSERT_TRUE(error.has_value());
    using Target = HotkeyRegistrationTarget;
    EXPECT_EQ(error->failedTargets(),
        QList<Target>({Target::dictate(), Target::edit(), Target::launcher()}));
    EXPECT_EQ(backend.registerCalls, 4);
    EXPECT_TRUE(backend.registered.isEmpty()) << "the screenshot key was released again";
}

TEST_F(GlobalHotkeyManagerTest, EventsRunTheirCallbackLaterFromTheQueue)
{
    ASSERT_EQ(registerAll(defaults()), std::nullopt);

    backend.fire(Kind::pressed, 1);
    backend.fire(Kind::released, 1);
    backend.fire(Kind::released, 9);
    backend.fire(Kind::pressed, 42); // no such id: swallowed
    EXPECT_TRUE(calls.isEmpty()) << "never inside the backend's event handling";

    EXPECT_TRUE(QTest::qWaitFor([this] { return calls.size() == 3; }, 2000));
    EXPECT_EQ(calls, QStringList({"1 pressed", "1 released", "9 released"}));
}

TEST_F(GlobalHotkeyManagerTest, DestructionUnregistersAndRemovesTheHandler)
{
    FakeGlobalHotkeyBackend own;
    {
        GlobalHotkeyManager scoped(own);
        scoped.registerAll(defaults());
        own.fire(Kind::pressed, 2); // posted, then dropped with the manager
        EXPECT_EQ(own.registered.size(), 4);
    }
    EXPECT_TRUE(own.registered.isEmpty());
    EXPECT_FALSE(own.handler);
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
