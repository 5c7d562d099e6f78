#pragma once

#include <QWidget>
#include <memory>

namespace vocapel {

class AppState;
class ErrorReportControls;
class HTTPSession;
class MumoText;

// The settings page's error-report row: the state's report controls in their settings
// form, with what a report holds and what it leaves out explained below.
class ErrorReportSettingsRow : public QWidget {
    Q_OBJECT

public:
    ErrorReportSettingsRow(
        AppState& state, std::shared_ptr<HTTPSession> session, QWidget* parent = nullptr);

    ErrorReportControls* controls() const { return m_controls; }
    MumoText* explanation() const { return m_explanation; }

    static QString explanationText();

private:
    ErrorReportControls* m_controls;
    MumoText* m_explanation;
};

} // namespace vocapel
