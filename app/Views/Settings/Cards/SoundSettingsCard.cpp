#include "Views/Settings/Cards/SoundSettingsCard.h"

#include "Settings/SoundEvent.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SoundSettingRow.h"

#include <QVBoxLayout>

namespace vocapel {

SoundSettingsCard::SoundSettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("soundRows"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_explanation = MumoText::make(
        QStringLiteral("音量は各行のスライダーで決められます（システムの音量も掛かります）"), 12,
        this, &Color::mumoSub);
    m_explanation->setObjectName(QStringLiteral("soundExplanation"));
    m_explanation->setWrapping(true);
    column->addWidget(m_explanation);
    for (SoundEvent event : allCases<SoundEvent>()) {
        auto* row = new SoundSettingRow(state, event, this);
        m_rows.append(row);
        column->addWidget(row);
    }
    connect(&state.settings(), &Settings::settingsDraftChanged, this, &SoundSettingsCard::refresh);
}

void SoundSettingsCard::refresh()
{
    for (SoundSettingRow* row : std::as_const(m_rows))
        row->refresh();
}

} // namespace vocapel
