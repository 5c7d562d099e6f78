#pragma once

#include "Views/Kit/Controls/PaddedButton.h"

#include <QUrl>
#include <functional>
#include <optional>

namespace vocapel {

// A small link-like button in the surrounding font: accent-coloured text on the surface,
// a soft accent fill while hovered, the 1-point border. A click opens `destination` with
// the desktop's handler when there is one, else runs `action`; with neither the button
// is not shown at all.
class MumoLinkButton : public PaddedButton {
    Q_OBJECT

public:
    MumoLinkButton(const QString& title, std::optional<QUrl> destination,
        std::function<void()> action = {}, QWidget* parent = nullptr);

    // Whether there is anything to show.
    bool hasTarget() const { return m_destination || m_action; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();

    std::optional<QUrl> m_destination;
    std::function<void()> m_action;
};

} // namespace vocapel
