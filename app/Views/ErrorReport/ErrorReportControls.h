#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace vocapel {

class AppState;
class ErrorReportModel;
class HTTPSession;
class MumoText;
class PaddedButton;

// The one-click error report as a row. The home variant (inside the recent-error card)
// is a link-styled button pushed to the right edge with the result before it; the
// settings variant is the labelled row "エラー報告" with a bordered button and the result
// after it. Both send through `session`, the program's one HTTP session. Without a report
// service a note says so instead: in place of the home variant's link, and below the
// settings variant's disabled button, naming the settings file.
class ErrorReportControls : public QWidget {
    Q_OBJECT

public:
    ErrorReportControls(AppState& state, ErrorReportModel& model, bool isHome,
        std::shared_ptr<HTTPSession> session, QWidget* parent = nullptr);

    bool isHome() const { return m_isHome; }
    PaddedButton* button() const { return m_button; }
    MumoText* resultLine() const { return m_resultLine; }
    MumoText* unavailableNote() const { return m_unavailableNote; }

    // The button's title for the model's state.
    static QString buttonTitle(bool isHome, bool isSending);
    // The note shown while no report service is set; `settingsFile` as the user reads it.
    static QString unavailableText(bool isHome, const QString& settingsFile);

protected:
    // The report service is read again whenever the row comes into view.
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    AppState& m_state;
    QPointer<ErrorReportModel> m_model;
    bool m_isHome;
    std::shared_ptr<HTTPSession> m_session;
    PaddedButton* m_button = nullptr;
    MumoText* m_resultLine = nullptr;
    MumoText* m_unavailableNote = nullptr;
};

} // namespace vocapel
