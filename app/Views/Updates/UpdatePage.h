#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;

namespace vocapel {

class AppState;
class MumoButton;

// The main window's update page: the running version, the button that starts a check and
// the line of the last check's result, kept in step with the state's update check.
class UpdatePage : public QWidget {
    Q_OBJECT

public:
    explicit UpdatePage(AppState& state, QWidget* parent = nullptr);

    MumoButton* checkButton() const { return m_checkButton; }
    // The result line, empty while the check is idle.
    QWidget* statusRow() const { return m_statusRow; }

private:
    void showUpdateCheck();
    void requestCheck();

    QPointer<AppState> m_state;
    MumoButton* m_checkButton;
    QBoxLayout* m_card;
    QWidget* m_statusRow = nullptr;
};

} // namespace vocapel
