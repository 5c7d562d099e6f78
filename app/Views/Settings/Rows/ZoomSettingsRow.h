#pragma once

#include <QPointer>
#include <QWidget>

namespace vocapel {

class AppState;
class MumoButton;
class MumoText;

// "表示の大きさ": the text zoom of the windows, stepped down, up or back to 100 % at once
// and stored straight away; it never goes through the draft.
class ZoomSettingsRow final : public QWidget {
    Q_OBJECT

public:
    explicit ZoomSettingsRow(AppState& state, QWidget* parent = nullptr);

    MumoButton* zoomOutButton() const { return m_zoomOut; }
    MumoText* percent() const { return m_percent; }
    MumoButton* zoomInButton() const { return m_zoomIn; }
    MumoButton* resetButton() const { return m_reset; }
    MumoText* note() const { return m_note; }

    static QString noteText();

private:
    void refresh();

    QPointer<AppState> m_state;
    MumoButton* m_zoomOut = nullptr;
    MumoText* m_percent = nullptr;
    MumoButton* m_zoomIn = nullptr;
    MumoButton* m_reset = nullptr;
    MumoText* m_note = nullptr;
};

} // namespace vocapel
