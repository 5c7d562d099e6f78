#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vocapel {

// What a window tells the object that manages it.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    // False keeps the window open; the delegate may hide it instead.
    virtual bool windowShouldClose(QWidget& window) = 0;
    // A resize by code, or a step of a resize by the user (see inLiveResize()).
    virtual void windowDidResize(QWidget& window) = 0;
    // The user stopped resizing the window.
    virtual void windowDidEndLiveResize(QWidget& window) = 0;
    virtual void windowDidBecomeKey(QWidget& window) = 0;
    virtual void windowDidResignKey(QWidget& window) = 0;
    // The window system shows the window after a show: it is mapped, with the window
    // manager's decoration around it.
    virtual void windowDidAppear(QWidget& window) = 0;
};

// A titled, resizable top-level window whose content can be attached and dropped, and
// which reports closing, resizing, activation and its appearing on screen to its delegate.
// Resizes that come from the window system (the user dragging an edge) form a live resize,
// which ends once they have stopped for a moment; so does a change of the window's state
// (maximized or not), whose resize may come before or after it.
class AppWindow : public QWidget {
    Q_OBJECT

public:
    explicit AppWindow(QWidget* parent = nullptr);

    void setDelegate(WindowDelegate* delegate) { m_delegate = delegate; }
    // The window owns the content and lays it out over its whole area.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // Deletes the content at once.
    void dropContent();
    bool inLiveResize() const { return m_liveResize.isActive(); }

    // How long the window system's resizes must pause before a live resize ends.
    static constexpr int liveResizeSettleMs = 400;
    // Changes that pause; a live resize under way restarts with it.
    void setLiveResizeSettleInterval(int ms) { m_liveResize.setInterval(ms); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_content;
    QTimer m_liveResize;
    // Shown, and not yet exposed by the window system since.
    bool m_appearing = false;
};

} // namespace vocapel
