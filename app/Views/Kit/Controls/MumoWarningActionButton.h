#pragma once

#include "Views/Kit/Controls/PaddedButton.h"

#include <functional>

namespace vocapel {

// The button inside a warning box: warning-red text in the box's font on the surface,
// rounded, never wrapped or cut.
class MumoWarningActionButton : public PaddedButton {
    Q_OBJECT

public:
    MumoWarningActionButton(
        const QString& title, std::function<void()> action, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vocapel
