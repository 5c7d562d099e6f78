#pragma once

#include "Shell/Launcher/LauncherMoveDirection.h"
#include "Views/Kit/Panels/ClampedPanel.h"

namespace vocapel {

class WindowDelegate;

// The launcher's frameless panel: on top, on every desktop, and (unlike the other floating
// panels) it takes the keyboard. Keys become intents: Return or Enter, Escape, the arrows,
// and a cell key ("1" to "9", "A" to "U", either case). Any key with Shift, Ctrl, Alt or
// Super held is ignored (Caps Lock and the keypad don't count), and so is every other key,
// silently. Losing the keyboard is reported to the window delegate.
class LauncherPanel : public ClampedPanel {
    Q_OBJECT

public:
    explicit LauncherPanel(QWidget* parent = nullptr);

    void setDelegate(WindowDelegate* delegate) { m_delegate = delegate; }

signals:
    void gridKeyPressed(int index);
    void movePressed(LauncherMoveDirection direction);
    void returnPressed();
    void escapePressed();
    // The window system has put the panel on screen (it can be given the keyboard now).
    void exposed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowDelegate* m_delegate = nullptr;
};

} // namespace vocapel
