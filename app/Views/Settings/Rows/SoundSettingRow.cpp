#include "Views/Settings/Rows/SoundSettingRow.h"

#include "Settings/SoundCatalog.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/SymbolIcon.h"
#include "Views/Kit/Controls/TitleFittingMenu.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace vocapel {

SoundSettingRow::SoundSettingRow(AppState& state, SoundEvent event, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_event(event)
{
    setObjectName(QStringLiteral("soundRow_") + toString(event));
    // One line; at a large text zoom the volume and the button go on below.
    auto* line = new FlowRow(this);

    MumoText* label = MumoText::make(title(event), 13, this);
    label->setObjectName(QStringLiteral("soundEventTitle"));
    label->setWrapping(true);
    label->setFixedWidth(SettingRowLabel::width);
    line->addWidget(label);

    m_menu = new TitleFittingMenu(this);
    m_menu->setObjectName(QStringLiteral("soundMenu"));
    m_menu->setAccessibleName(title(event));
    m_menu->setFont(MumoFont::scaled(*this, 13));
    m_menu->addItem(QStringLiteral("なし"), QString());
    for (const BundledSound& sound : SoundCatalog::bundledSounds())
        m_menu->addItem(sound.title, sound.id);
    line->addWidget(m_menu);

    auto* volume = new QWidget(this);
    auto* volumeGroup = new QHBoxLayout(volume);
    volumeGroup->setContentsMargins(0, 0, 0, 0);
    volumeGroup->setSpacing(4);
    m_speaker = new SymbolIcon(QStringLiteral("speaker.wave.2.fill"), 12, Color::mumoSub, volume);
    m_speaker->setObjectName(QStringLiteral("volumeSymbol"));
    volumeGroup->addWidget(m_speaker, 0, Qt::AlignVCenter);
    m_volume = new QSlider(Qt::Horizontal, volume);
    m_volume->setObjectName(QStringLiteral("volumeSlider"));
    m_volume->setRange(0, volumeSteps);
    m_volume->setFixedWidth(140);
    m_volume->setToolTip(QStringLiteral("音量"));
    m_volume->setAccessibleName(QStringLiteral("音量"));
    volumeGroup->addWidget(m_volume, 0, Qt::AlignVCenter);
    line->addWidget(volume);

    m_preview = new MumoButton(QStringLiteral("試聴"), SecondaryButtonStyle{13, 6}, this);
    m_preview->setObjectName(QStringLiteral("soundPreviewButton"));
    m_preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->addWidget(m_preview);

    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        if (m_state)
            m_state->settings().setSoundSelection(m_event, m_menu->itemData(index).toString());
    });
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) {
        if (!m_state)
            return;
        m_state->settings().setSoundVolume(m_event, double(value) / volumeSteps);
        // A step from the keyboard or the track is a finished change; a drag plays only when
        // the handle is let go.
        if (!m_volume->isSliderDown())
            m_state->settings().previewDraftSound(m_event);
    });
    connect(m_volume, &QSlider::sliderReleased, this, [this] {
        if (m_state)
            m_state->settings().previewDraftSound(m_event);
    });
    connect(m_preview, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->settings().previewDraftSound(m_event);
    });
    refresh();
}

void SoundSettingRow::refresh()
{
    if (!m_state)
        return;
    const Settings& settings = m_state->settings();
    const QString chosen = settings.soundSelection(m_event);
    {
        const QSignalBlocker blocker(m_menu);
        m_menu->setCurrentIndex(m_menu->findData(chosen));
    }
    // Not while the user drags it: the handle stays under the pointer.
    if (!m_volume->isSliderDown()) {
        const QSignalBlocker blocker(m_volume);
        m_volume->setValue(
            int(std::lround(settings.settingsDraft().soundVolumes.get(m_event) * volumeSteps)));
    }
    const bool silent = chosen.isEmpty();
    m_volume->setEnabled(!silent);
    m_speaker->setEnabled(!silent);
    m_preview->setEnabled(!silent);
}

} // namespace vocapel
