#include "Views/Settings/Rows/CustomHotkeySetting.h"

#include "Hotkeys/Hotkeys.h"
#include "Providers/ModelCatalog.h"
#include "State/AppState.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

CustomHotkeySetting::CustomHotkeySetting(
    AppState& state, int index, TextBinding model, QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_state(&state)
    , m_index(index)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The key's controls beside the label; below it where a large text zoom leaves no room.
    auto* labelRow = new QWidget(this);
    m_controls = new HotkeyRowControls(
        state, HotkeyCaptureTarget::custom(index), labelRow, std::move(timer));
    SettingRowLabel::labelledLine(
        *labelRow, QStringLiteral("カスタム") + QString::number(index + 1), m_controls);
    column->addWidget(labelRow);

    // The options under the controls; they go on in further lines where they do not fit.
    auto* optionsRow = new QWidget(this);
    FlowRow* options = SettingRowLabel::optionsLine(*optionsRow);
    m_prompt = new QPushButton(QStringLiteral("プロンプト編集"), optionsRow);
    m_prompt->setObjectName(QStringLiteral("editPromptButton"));
    m_prompt->setAutoDefault(false);
    connect(m_prompt, &QPushButton::clicked, this, &CustomHotkeySetting::promptEditorRequested);
    options->addWidget(m_prompt);
    m_picker = new ModelUsePicker(state, ModelUse::custom, model, std::nullopt, optionsRow);
    options->addWidget(m_picker);
    column->addWidget(optionsRow);

    connect(&state.hotkeys(), &Hotkeys::hotkeyCaptureTargetChanged, this,
        &CustomHotkeySetting::refresh);
    refresh();
}

void CustomHotkeySetting::setValue(const QString& value)
{
    m_controls->setValue(value);
}

void CustomHotkeySetting::refresh()
{
    if (!m_state)
        return;
    m_picker->refresh();
    const bool capturing = m_state->hotkeys().hotkeyCaptureTarget().has_value();
    m_prompt->setEnabled(
        !capturing && !ModelCatalog::isTranscribeOnly(m_model.get(), ModelUse::custom));
}

} // namespace vocapel
