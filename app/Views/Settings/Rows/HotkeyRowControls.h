#pragma once

#include "Hotkeys/HotkeyAvailability.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "State/MainThreadTimer.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

class QAbstractButton;

namespace vocapel {

class AppState;
class MumoButton;
class MumoText;

// The editor of one hotkey field of the settings: the key in a box, "変更…" (or "中止" while
// this field is captured), "キーをリセット" and one feedback line. It is idle while no
// capture runs, capturing while its own field is captured, and locked while another field
// is. The field itself lives in the draft: the row shows the value the card hands it and
// asks the card, by its signals, to begin a capture or to reset the field.
class HotkeyRowControls final : public QWidget {
    Q_OBJECT

public:
    // `timer` runs the wait that ends the default notice.
    HotkeyRowControls(AppState& state, HotkeyCaptureTarget target, QWidget* parent = nullptr,
        Timer timer = mainThreadTimer);
    ~HotkeyRowControls() override;

    HotkeyCaptureTarget target() const { return m_target; }
    const QString& value() const { return m_value; }
    // The field's text in the draft. A change drops the field's availability result unless
    // that result was computed for exactly this text.
    void setValue(const QString& value);
    // A row that keeps to one line cuts long feedback to it; the default notice and the
    // warnings about keys that type or are shared still wrap.
    void setFeedbackOnOneLine(bool oneLine);
    // The warning that another field of the draft holds this field's key; empty when none
    // does. It stands above every other line but a refusal during the capture, as the
    // settings cannot be saved so.
    void setSharedKeyWarning(const QString& warning);
    const QString& sharedKeyWarning() const { return m_sharedKeyWarning; }

    bool isCapturing() const;
    // The default notice ("既定のままです…") shows while this holds a value.
    const std::optional<QUuid>& feedbackID() const { return m_feedbackID; }

    MumoText* keyText() const { return m_keyText; }
    MumoButton* changeButton() const { return m_change; }
    MumoButton* resetButton() const { return m_reset; }
    // Shown only while it has a text.
    MumoText* feedback() const { return m_feedback; }

signals:
    // "変更…": the card starts the capture of this field.
    void beginRequested();
    // "キーをリセット": the card writes the field's default into the draft.
    void resetRequested();

private:
    void pressChange();
    void pressReset();
    void followAvailability();
    void setFeedbackID(const std::optional<QUuid>& id);
    void fitKeyBox(bool capturing);
    void refresh();

    QPointer<AppState> m_state;
    HotkeyCaptureTarget m_target;
    Timer m_timer;
    QString m_value;
    bool m_oneLine = false;
    QString m_sharedKeyWarning;
    std::optional<QUuid> m_feedbackID;
    TimerHandle m_feedbackWait;
    std::optional<HotkeyAvailability> m_shownAvailability;

    QWidget* m_keyBox = nullptr;
    MumoText* m_keyText = nullptr;
    MumoButton* m_change = nullptr;
    MumoButton* m_reset = nullptr;
    MumoText* m_feedback = nullptr;
};

} // namespace vocapel
