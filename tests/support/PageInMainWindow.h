#pragma once

#include "Shell/MainPage.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace vocapel {
class AppState;
} // namespace vocapel

namespace vocapel::test {

// Shows `page` in an active main window of 1100 × 640, first light, then dark; hands the shown page
// widget to `check` each time, then saves a snapshot "<name>-light" / "<name>-dark".
void showPageInBothAppearances(AppState& state, MainPage page, const QString& name,
    const std::function<void(QWidget& page)>& check);

} // namespace vocapel::test
