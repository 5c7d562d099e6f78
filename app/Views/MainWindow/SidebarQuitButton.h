#pragma once

#include "Views/Kit/Controls/PaddedButton.h"

namespace vocapel {

// "アプリを終了" at the foot of the sidebar: a full-width bordered button; the sidebar
// hands its click to the windows, which end the application (asking first while anything
// would be lost).
class SidebarQuitButton : public PaddedButton {
    Q_OBJECT

public:
    explicit SidebarQuitButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
