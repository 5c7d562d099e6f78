#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace vocapel {

// The failure panel's window: frameless, above other windows, transparent around its
// content, and taking the keyboard so that Return and Escape answer it.
class FailurePanel : public QWidget {
    Q_OBJECT
public:
    explicit FailurePanel(QWidget* parent = nullptr);

    // Run by Escape.
    std::function<void()> onEscape;
    // Run by Return and keypad Enter.
    std::function<void()> onReturn;

    // Runs the action of an unmodified Return, Enter or Escape; any other key, or one held
    // with Shift, Control, Alt or Super, is left to the normal handling.
    bool handleKey(const QKeyEvent& event);

    // Replaces the content; the old one is deleted later, as it may be running the very
    // action that replaces it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether `handleKey` would take the key.
    static bool isAnswerKey(const QKeyEvent& event);
    void watchKeys(QObject* object);

    QPointer<QWidget> m_content;
};

} // namespace vocapel
