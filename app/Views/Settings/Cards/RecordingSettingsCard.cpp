#include "Views/Settings/Cards/RecordingSettingsCard.h"

#include "Audio/InputDevices.h"
#include "Dictation/AudioRetentionPolicy.h"
#include "Shell/Settings/RecordingCardPolicy.h"
#include "Shell/Settings/Settings.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/DraftFieldBinding.h"
#include "Views/Settings/Rows/SettingField.h"
#include "Views/Settings/Rows/SettingPicker.h"
#include "Views/Settings/Rows/SettingToggle.h"

#include <QVBoxLayout>

namespace vocapel {
namespace {

QList<SettingPicker::Option> retentionOptions()
{
    QList<SettingPicker::Option> options;
    for (AudioRetentionPolicy policy : allCases<AudioRetentionPolicy>())
        options.append({title(policy), toString(policy)});
    return options;
}

} // namespace

RecordingSettingsCard::RecordingSettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("recordingRows"));
    Settings& settings = state.settings();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    QPointer<Settings> owner(&settings);
    m_billingGuidance = new SettingToggle(QStringLiteral("課金の案内を表示する"),
        {[owner] { return owner && owner->settingsDraft().showsBillingGuidance(); },
            [owner](const bool& shows) {
                if (owner) {
                    owner->editDraft(
                        [&](DesktopSettingsDraft& draft) { draft.setShowsBillingGuidance(shows); });
                }
            }},
        this);
    m_billingGuidance->setObjectName(QStringLiteral("billingGuidanceToggle"));
    column->addWidget(m_billingGuidance);

    m_maxSeconds = new SettingField(QStringLiteral("自動確定（秒）"),
        QStringLiteral("整数、最小 10・既定 180"),
        draftFieldBinding(settings, &SettingsDraft::maxSeconds), this);
    m_maxSeconds->setObjectName(QStringLiteral("maxSecondsField"));
    auto* secondsGroup = new QVBoxLayout();
    secondsGroup->setSpacing(4);
    secondsGroup->addWidget(m_maxSeconds);
    m_maxSecondsNotice = MumoText::make(QString(), 12, this, &Color::mumoWarningText);
    m_maxSecondsNotice->setObjectName(QStringLiteral("maxSecondsNotice"));
    m_maxSecondsNotice->setWrapping(true);
    secondsGroup->addWidget(m_maxSecondsNotice);
    column->addLayout(secondsGroup);

    m_recordStyle = new SettingPicker(QStringLiteral("録音方式"),
        draftFieldBinding(settings, &SettingsDraft::recordStyle),
        {{QStringLiteral("トグル（押して開始 / もう一度で確定）"), QStringLiteral("toggle")},
            {QStringLiteral("押しっぱなし（押している間だけ録音）"), QStringLiteral("hold")}},
        this);
    m_recordStyle->setObjectName(QStringLiteral("recordStylePicker"));
    column->addWidget(m_recordStyle);

    m_microphone = new SettingPicker(QStringLiteral("マイク"),
        draftFieldBinding(settings, &SettingsDraft::inputDevice), {}, this);
    m_microphone->setObjectName(QStringLiteral("microphonePicker"));
    column->addWidget(m_microphone);

    m_mute = new SettingToggle(QStringLiteral("録音中はスピーカーをミュート"),
        draftFieldBinding(settings, &SettingsDraft::muteWhileRecording), this);
    m_mute->setObjectName(QStringLiteral("muteToggle"));
    column->addWidget(m_mute);

    auto* retentionGroup = new QVBoxLayout();
    retentionGroup->setSpacing(4);
    m_retention = new SettingPicker(QStringLiteral("録音データの保持"),
        draftFieldBinding(settings, &SettingsDraft::audioRetention), retentionOptions(), this);
    m_retention->setObjectName(QStringLiteral("retentionPicker"));
    retentionGroup->addWidget(m_retention);
    m_retentionNote = MumoText::make(settings.retentionNote(), 12, this, &Color::mumoSub);
    m_retentionNote->setObjectName(QStringLiteral("retentionNote"));
    m_retentionNote->setWrapping(true);
    retentionGroup->addWidget(m_retentionNote);
    column->addLayout(retentionGroup);

    connect(&settings, &Settings::settingsDraftChanged, this, &RecordingSettingsCard::refresh);
    connect(&settings, &Settings::maxSecondsNoticeChanged, this, &RecordingSettingsCard::refresh);
    connect(&state.devices(), &InputDevices::inputDevicesChanged, this,
        &RecordingSettingsCard::refresh);
    connect(&state.devices(), &InputDevices::knownInputDeviceNamesChanged, this,
        &RecordingSettingsCard::refresh);
    refresh();
}

void RecordingSettingsCard::refresh()
{
    if (!m_state)
        return;
    const InputDevices& devices = m_state->devices();
    QList<SettingPicker::Option> microphones{{QStringLiteral("システムのデフォルト"), QString()}};
    for (const AudioInputDevice& device : devices.inputDevices())
        microphones.append({device.name, device.uid});
    const QString chosen = m_state->settings().settingsDraft().draft.inputDevice;
    if (const std::optional<QString> unplugged = RecordingCardPolicy::disconnectedInputDeviceTitle(
            chosen, devices.inputDevices(), devices.knownInputDeviceNames()))
        microphones.append({*unplugged, chosen});
    m_microphone->setOptions(microphones);

    m_billingGuidance->refresh();
    m_maxSeconds->refresh();
    const QString& secondsNotice = m_state->settings().maxSecondsNotice();
    m_maxSecondsNotice->setText(secondsNotice);
    m_maxSecondsNotice->setVisible(!secondsNotice.isEmpty());
    m_recordStyle->refresh();
    m_mute->refresh();
    m_retention->refresh();
}

} // namespace vocapel
