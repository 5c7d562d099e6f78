#pragma once

#include <QScrollArea>

namespace vocapel {

// The middle of the failure panel, between its title and its answers. As tall as its content
// wherever there is room for it; where the panel is given less height (a small screen, where
// it keeps clear of the floating bar) the content scrolls, so the title and the answers stay
// in view and nothing is squeezed over anything else.
class FailurePanelBody final : public QScrollArea {
    Q_OBJECT
public:
    explicit FailurePanelBody(QWidget* parent = nullptr);

    // The content: a transparent widget whose layout the caller fills.
    QWidget* content() const { return widget(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // No scroll bar while the whole content fits at the full width: once shown, a bar would
    // narrow the content, which then wraps onto more lines and keeps needing it.
    void followContentHeight();
};

} // namespace vocapel
