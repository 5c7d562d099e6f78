#include "Views/Settings/Rows/CustomHotkeySetting.h"

#include "Hotkeys/Hotkeys.h"
#include "Providers/ModelCatalog.h"
#include "State/AppState.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/ModelUsePicker.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QHBoxLayout>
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

    auto* labelLine = new QHBoxLayout();
    labelLine->setSpacing(4);
    labelLine->addWidget(
        SettingRowLabel::make(QStringLiteral("カスタム") + QString::number(index + 1), this), 0,
        Qt::AlignVCenter);
    m_controls
        = new HotkeyRowControls(state, HotkeyCaptureTarget::custom(index), this, std::move(timer));
    labelLine->addWidget(m_controls, 1, Qt::AlignVCenter);
    column->addLayout(labelLine);

    auto* options = new QHBoxLayout();
    options->setContentsMargins(SettingRowLabel::width, 0, 0, 0);
    options->setSpacing(24);
    m_prompt = new QPushButton(QStringLiteral("プロンプト編集"), this);
    m_prompt->setObjectName(QStringLiteral("editPromptButton"));
    m_prompt->setAutoDefault(false);
    connect(m_prompt, &QPushButton::clicked, this, &CustomHotkeySetting::promptEditorRequested);
    options->addWidget(m_prompt, 0, Qt::AlignVCenter);
    m_picker = new ModelUsePicker(state, ModelUse::custom, model, std::nullopt, this);
    options->addWidget(m_picker, 0, Qt::AlignVCenter);
    options->addStretch();
    column->addLayout(options);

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
