#include "Views/Settings/Cards/SystemSettingsCard.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Shell/Home/HomePagePresentation.h"
#include "Shell/Permissions.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {
namespace {

constexpr int labelWidth = 230;

QString statusText(bool granted)
{
    return granted ? QStringLiteral("✅ 許可済み") : QStringLiteral("⚠️ 未許可");
}

} // namespace

QString SystemSettingsCard::microphoneNote()
{
    return QStringLiteral("デスクトップの設定の「サウンド」で入力を選べます");
}

QString SystemSettingsCard::noSettingNote()
{
    return QStringLiteral("X11 のセッションでは設定は要りません");
}

SystemSettingsCard::SystemSettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("systemSettingsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_microphone = addRow(QStringLiteral("microphone"), QStringLiteral("マイク"),
        DesktopSettingsPanel::soundInput, microphoneNote());
    // X11 lets every client send keys and read the screen: no desktop has a page for either.
    m_accessibility = addRow(QStringLiteral("accessibility"), QStringLiteral("アクセシビリティ"),
        std::nullopt, noSettingNote());
    m_screenCapture = addRow(
        QStringLiteral("screenCapture"), QStringLiteral("画面収録"), std::nullopt, noSettingNote());

    MumoText* note = MumoText::make(QStringLiteral("スクリーンショット（")
            + HotkeyDisplayText::of(state.config().screenshotHotkey)
            + QStringLiteral("）に必要です"),
        12, this, &Color::mumoSub);
    note->setObjectName(QStringLiteral("screenCaptureNote"));
    column->addWidget(note);
    m_accessibilityWarning = MumoText::make(HomePagePresentation::accessibilityLine1()
            + QLatin1Char('\n') + HomePagePresentation::accessibilityLine2(),
        12, this, &Color::mumoWarningText);
    m_accessibilityWarning->setObjectName(QStringLiteral("accessibilityWarning"));
    m_accessibilityWarning->setWrapping(true);
    column->addWidget(m_accessibilityWarning);

    connect(&state.permissions(), &Permissions::isAccessibilityTrustedChanged, this,
        &SystemSettingsCard::follow);
    connect(&state.permissions(), &Permissions::isScreenCaptureAllowedChanged, this,
        &SystemSettingsCard::follow);
    follow();
}

SystemSettingsCard::Row SystemSettingsCard::addRow(const QString& name, const QString& label,
    std::optional<DesktopSettingsPanel> panel, const QString& note)
{
    auto* line = new QWidget(this);
    line->setObjectName(name + QStringLiteral("PermissionRow"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    MumoText* title = MumoText::make(label, 13, line, nullptr, QFont::DemiBold);
    title->setFixedWidth(labelWidth);
    row->addWidget(title, 0, Qt::AlignVCenter);
    MumoText* status = MumoText::make(QString(), 13, line);
    status->setObjectName(name + QStringLiteral("PermissionStatus"));
    row->addWidget(status, 0, Qt::AlignVCenter);
    Row made{status, panel};
    // The note takes the rest of the line and wraps there, so a zoomed page stays within
    // the window; without the note the stretch keeps the button at the right.
    made.note = MumoText::make(note, 12, line, &Color::mumoSub);
    made.note->setObjectName(name + QStringLiteral("SettingsNote"));
    made.note->setWrapping(true);
    row->addWidget(made.note, 1, Qt::AlignVCenter);
    row->addStretch();
    made.open = new QPushButton(QStringLiteral("システム設定を開く"), line);
    made.open->setObjectName(name + QStringLiteral("SettingsButton"));
    if (panel) {
        connect(made.open, &QPushButton::clicked, this, [this, panel] {
            if (m_state)
                m_state->permissions().openSettingsPanel(*panel);
        });
    }
    row->addWidget(made.open, 0, Qt::AlignVCenter);
    qobject_cast<QVBoxLayout*>(layout())->addWidget(line);
    return made;
}

void SystemSettingsCard::follow()
{
    if (!m_state)
        return;
    const Permissions& permissions = m_state->permissions();
    // Any program may record from the microphone on this desktop.
    m_microphone.status->setText(statusText(true));
    m_accessibility.status->setText(statusText(permissions.isAccessibilityTrusted()));
    m_screenCapture.status->setText(statusText(permissions.isScreenCaptureAllowed()));
    m_accessibilityWarning->setVisible(!permissions.isAccessibilityTrusted());
    for (const Row* row : {&m_microphone, &m_accessibility, &m_screenCapture}) {
        const bool canOpen = row->panel && permissions.hasSettingsPanel(*row->panel);
        row->open->setVisible(canOpen);
        row->note->setVisible(!canOpen);
    }
}

} // namespace vocapel
