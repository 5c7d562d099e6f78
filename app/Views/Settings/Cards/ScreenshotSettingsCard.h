#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace vocapel {

class AppState;
class MumoText;
class SegmentedPicker;
class SettingToggle;

// The card "スクリーンショット": where a capture goes (one destination always stays on),
// the file format, the edit pop-up, and the file-name template with the name it gives now.
class ScreenshotSettingsCard final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenshotSettingsCard(AppState& state, QWidget* parent = nullptr);

    QCheckBox* clipboardBox() const { return m_clipboard; }
    QCheckBox* desktopBox() const { return m_desktop; }
    SegmentedPicker* format() const { return m_format; }
    SettingToggle* editPopup() const { return m_editPopup; }
    QLineEdit* filenameField() const { return m_filename; }
    MumoText* preview() const { return m_preview; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<AppState> m_state;
    QCheckBox* m_clipboard = nullptr;
    QCheckBox* m_desktop = nullptr;
    SegmentedPicker* m_format = nullptr;
    SettingToggle* m_editPopup = nullptr;
    QLineEdit* m_filename = nullptr;
    MumoText* m_preview = nullptr;
};

} // namespace vocapel
