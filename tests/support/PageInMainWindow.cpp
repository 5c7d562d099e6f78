#include "support/PageInMainWindow.h"

#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/MainWindow/MainWindow.h"
#include "support/WidgetSnapshot.h"

#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace vocapel::test {

void showPageInBothAppearances(AppState& state, MainPage page, const QString& name,
    const std::function<void(QWidget& page)>& check)
{
    state.shell().selectPage(page);
    for (const auto& [mode, suffix] :
        {std::pair{AppearanceMode::light, "-light"}, std::pair{AppearanceMode::dark, "-dark"}}) {
        MainWindow window(state);
        WindowAppearance::apply(window, mode);
        window.resize(MainWindow::minimumWidth, 640);
        window.show();
        // An active window, so that the snapshot shows the focused control's ring.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        if (QWidget* shown = window.page())
            check(*shown);
        saveWidgetSnapshot(window, name + QLatin1String(suffix));
    }
}

} // namespace vocapel::test
