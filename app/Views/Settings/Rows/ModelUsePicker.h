#pragma once

#include "Providers/ModelCatalog.h"
#include "Shell/Settings/ModelPickerChoice.h"
#include "Views/Settings/Rows/DraftBinding.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;

namespace vocapel {

class AppState;

// The menu that chooses the model of one use: "デフォルト（…）" naming what the stored
// "default" stands for with the saved keys, then the Gemini presets and, after a divider,
// the OpenAI presets of the use. A transcription-only preset also writes "verbatim" into
// the dictation style when the row hands the picker one.
class ModelUsePicker final : public QWidget {
    Q_OBJECT

public:
    ModelUsePicker(AppState& state, ModelUse use, TextBinding model,
        std::optional<TextBinding> dictateStyle, QWidget* parent = nullptr);

    // Shows the entry of the model the binding holds now.
    void refresh();

    QComboBox* menu() const { return m_menu; }
    // The choice of each entry of the menu; none for a divider.
    const QList<std::optional<ModelPickerChoice>>& entries() const { return m_entries; }
    // Chooses an entry as the user would.
    void choose(const ModelPickerChoice& choice);

private:
    void rebuild();

    QPointer<AppState> m_state;
    ModelUse m_use;
    TextBinding m_model;
    std::optional<TextBinding> m_dictateStyle;
    QComboBox* m_menu = nullptr;
    QList<std::optional<ModelPickerChoice>> m_entries;
};

} // namespace vocapel
