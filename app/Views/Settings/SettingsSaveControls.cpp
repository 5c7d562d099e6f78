#include "Views/Settings/SettingsSaveControls.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>

namespace vocapel {

SettingsSaveControls::SettingsSaveControls(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_notice(MumoText::make(QStringLiteral("保存されていない変更があります"), 12, this,
          &Color::mumoWarningText, QFont::DemiBold))
    , m_save(new MumoButton(QStringLiteral("保存"), AccentButtonStyle{13, 6}, this))
{
    setObjectName(QStringLiteral("settingsSaveControls"));
    m_notice->setObjectName(QStringLiteral("unsavedChangesNotice"));
    m_save->setObjectName(QStringLiteral("settingsSaveButton"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_notice, 0, Qt::AlignVCenter);
    row->addWidget(m_save, 0, Qt::AlignVCenter);

    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->settings().save();
    });
    connect(
        &state.settings(), &Settings::settingsDraftChanged, this, &SettingsSaveControls::follow);
    connect(&state, &AppState::configChanged, this, &SettingsSaveControls::follow);
    connect(&state.hotkeys(), &Hotkeys::hotkeyCaptureTargetChanged, this,
        &SettingsSaveControls::follow);
    follow();
}

void SettingsSaveControls::follow()
{
    if (!m_state)
        return;
    m_notice->setVisible(m_state->settings().settingsDraft().hasUnsavedChanges(m_state->config()));
    m_save->setEnabled(!m_state->hotkeys().hotkeyCaptureTarget().has_value());
}

} // namespace vocapel
