#pragma once

#include "Views/Kit/Controls/PaddedButton.h"

namespace vocapel {

// "アプリを終了" at the foot of the sidebar: a full-width bordered button that ends the
// application at once, without asking.
class SidebarQuitButton : public PaddedButton {
    Q_OBJECT

public:
    explicit SidebarQuitButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
