// test-labels: x11
#include "platform/CompositorCheck.h"

#include "support/X11TestClient.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace vocapel;
using namespace vocapel::test;

// The test display runs no compositing manager until a client takes the selection one
// would own.
TEST(CompositorCheck, AnswersWhetherTheSelectionOfACompositorHasAnOwner)
{
    EXPECT_FALSE(CompositorCheck::isRunning());

    X11TestClient compositor;
    auto* display = static_cast<Display*>(compositor.display());
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    const unsigned long window = compositor.createWindow(std::nullopt);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    XSync(display, False);
    ASSERT_EQ(XGetSelectionOwner(display, selection), window);
    EXPECT_TRUE(CompositorCheck::isRunning());

    // The selection is gone with its owner's window.
    compositor.destroyWindow(window);
    XSync(display, False);
    EXPECT_FALSE(CompositorCheck::isRunning());
}
