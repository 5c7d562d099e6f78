#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Providers/ModelCatalog.h"
#include "State/MainThreadTimer.h"
#include "Views/Settings/Rows/DraftBinding.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace vocapel {

class AppState;
class HotkeyRowControls;
class ModelUsePicker;
class MumoText;
class SegmentedPicker;

// The hotkey field of a recording feature with its model: the label line with the editor,
// then, indented to the controls, the writing style (dictation only), "プロンプトを見る"
// (when the row offers a preview) and the model picker, and an optional note below.
// A transcription-only model locks the style at "そのまま" and the preview.
class HotkeyCaptureSetting final : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The dictation style's raw text; only the dictation row has one.
        std::optional<TextBinding> dictateStyle;
        // Whether the row offers "プロンプトを見る".
        bool offersPromptPreview = false;
        // Whether the row shows a note under its lines (its text comes with setNote).
        bool hasNote = false;
    };

    HotkeyCaptureSetting(AppState& state, const QString& label, HotkeyCaptureTarget target,
        TextBinding model, ModelUse modelUse, Options options, QWidget* parent = nullptr,
        Timer timer = mainThreadTimer);

    void setValue(const QString& value);
    void setNote(const QString& note);
    // Reads the bindings again.
    void refresh();

    HotkeyRowControls* controls() const { return m_controls; }
    SegmentedPicker* stylePicker() const { return m_style; }
    QPushButton* promptButton() const { return m_prompt; }
    ModelUsePicker* modelPicker() const { return m_picker; }
    MumoText* note() const { return m_note; }

signals:
    void promptPreviewRequested();

private:
    TextBinding m_model;
    ModelUse m_use;
    std::optional<TextBinding> m_dictateStyle;
    HotkeyRowControls* m_controls = nullptr;
    SegmentedPicker* m_style = nullptr;
    QPushButton* m_prompt = nullptr;
    ModelUsePicker* m_picker = nullptr;
    MumoText* m_note = nullptr;
};

} // namespace vocapel
