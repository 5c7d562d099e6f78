#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace vocapel {

class MumoButton;

// The suggestion to start the program at login: a short explanation, a button that turns
// the login item on and one that puts the suggestion off, on the soft accent with an
// accent outline.
class LoginItemSuggestionBanner : public QWidget {
    Q_OBJECT

public:
    LoginItemSuggestionBanner(
        std::function<void()> onEnable, std::function<void()> onDefer, QWidget* parent = nullptr);

    static QString title();
    static QString explanation();
    static QString enableTitle();
    static QString deferTitle();

    MumoButton* enableButton() const { return m_enable; }
    QPushButton* deferButton() const { return m_defer; }
    // The box, without the space above it.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MumoButton* m_enable;
    QPushButton* m_defer;
};

} // namespace vocapel
