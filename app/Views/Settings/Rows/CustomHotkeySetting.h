#pragma once

#include "State/MainThreadTimer.h"
#include "Views/Settings/Rows/DraftBinding.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace vocapel {

class AppState;
class HotkeyRowControls;
class ModelUsePicker;

// One of the five custom prompt slots: "カスタムN" with the editor of its hotkey, then
// "プロンプト編集" and the slot's model picker. The prompt button is locked during any
// capture and while the slot's model only transcribes.
class CustomHotkeySetting final : public QWidget {
    Q_OBJECT

public:
    CustomHotkeySetting(AppState& state, int index, TextBinding model, QWidget* parent = nullptr,
        Timer timer = mainThreadTimer);

    int index() const { return m_index; }
    void setValue(const QString& value);
    // Reads the model binding and the capture again.
    void refresh();

    HotkeyRowControls* controls() const { return m_controls; }
    QPushButton* promptButton() const { return m_prompt; }
    ModelUsePicker* modelPicker() const { return m_picker; }

signals:
    void promptEditorRequested();

private:
    QPointer<AppState> m_state;
    int m_index;
    TextBinding m_model;
    HotkeyRowControls* m_controls = nullptr;
    QPushButton* m_prompt = nullptr;
    ModelUsePicker* m_picker = nullptr;
};

} // namespace vocapel
