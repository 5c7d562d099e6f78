#pragma once

#include <QWidget>

namespace vocapel {

// The annotation editor's top-level window: titled, closable and resizable, without a
// minimise button. Its content never resizes it. It asks its delegate before it closes,
// tells it when it closed and when it stopped being the active window.
class ScreenshotEditorWindow final : public QWidget {
    Q_OBJECT

public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // Whether the window may close now; asked by every close that is not forced.
        virtual bool windowShouldClose() = 0;
        virtual void windowDidResignKey() = 0;
        // A close was accepted: the window is going.
        virtual void windowWillClose() = 0;
    };

    explicit ScreenshotEditorWindow(Delegate* delegate);

    // The window's content, laid out over its whole area.
    void setContent(QWidget* content);
    // Nothing more is reported once the delegate lets the window go.
    void clearDelegate() { m_delegate = nullptr; }

    static inline const QString title = QStringLiteral("スクリーンショットを編集");

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Delegate* m_delegate;
};

} // namespace vocapel
