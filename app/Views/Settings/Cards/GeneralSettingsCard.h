#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace vocapel {

class AppState;
class ErrorReportSettingsRow;
class HTTPSession;
class MumoText;
class SegmentedPicker;
class SettingToggle;
class ZoomSettingsRow;

// The card "一般": the text zoom and the login item, which act at once; the crash-report
// policy, the failure dialog, the main window at launch, the clipboard and the floating
// bar's place, which go into the draft; and the error report, sent through `session`.
class GeneralSettingsCard final : public QWidget {
    Q_OBJECT

public:
    GeneralSettingsCard(
        AppState& state, std::shared_ptr<HTTPSession> session, QWidget* parent = nullptr);

    ZoomSettingsRow* zoomRow() const { return m_zoom; }
    SegmentedPicker* crashReportPolicy() const { return m_crashReport; }
    ErrorReportSettingsRow* errorReportRow() const { return m_errorReport; }
    SettingToggle* failureDialog() const { return m_failureDialog; }
    SettingToggle* mainWindowOnStart() const { return m_mainWindow; }
    SettingToggle* copyToClipboard() const { return m_copyToClipboard; }
    SettingToggle* barAtBottomCenter() const { return m_barPosition; }
    SettingToggle* loginItem() const { return m_loginItem; }
    MumoText* crashNote() const { return m_crashNote; }
    // What the crash-report choice does; without a report service nothing is asked or sent.
    static QString crashReportNote(bool hasReportService);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshCrashNote();

    QPointer<AppState> m_state;
    ZoomSettingsRow* m_zoom = nullptr;
    SegmentedPicker* m_crashReport = nullptr;
    MumoText* m_crashNote = nullptr;
    ErrorReportSettingsRow* m_errorReport = nullptr;
    SettingToggle* m_failureDialog = nullptr;
    SettingToggle* m_mainWindow = nullptr;
    SettingToggle* m_copyToClipboard = nullptr;
    SettingToggle* m_barPosition = nullptr;
    SettingToggle* m_loginItem = nullptr;
};

} // namespace vocapel
