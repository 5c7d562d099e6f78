#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;

namespace vocapel {

class AppState;
class MumoButton;
class MumoText;

// The main window's update page: the running version, the button that starts a check and
// the line of the last check's result, kept in step with the state's update check. Without
// an update feed it says that checks are not set up (or why the feed set is refused) and how
// to set one up in the settings file the program reads, and offers no check.
class UpdatePage : public QWidget {
    Q_OBJECT

public:
    explicit UpdatePage(AppState& state, QWidget* parent = nullptr);

    MumoButton* checkButton() const { return m_checkButton; }
    // The result line, empty while the check is idle.
    QWidget* statusRow() const { return m_statusRow; }

private:
    void showFeedSetting();
    void showUpdateCheck();
    void requestCheck();
    void requestGuidance();

    QPointer<AppState> m_state;
    MumoText* m_checkIntro;
    MumoText* m_feedMissing;
    MumoText* m_feedRefusal;
    MumoText* m_feedHowTo;
    MumoButton* m_checkButton;
    MumoText* m_note;
    QBoxLayout* m_card;
    QWidget* m_statusRow = nullptr;
};

} // namespace vocapel
