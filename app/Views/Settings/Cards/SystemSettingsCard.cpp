#include "Views/Settings/Cards/SystemSettingsCard.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Shell/Home/HomePagePresentation.h"
#include "Shell/Permissions.h"
#include "Shell/WorkspaceOpening.h"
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

QString privacyLink(const char* page)
{
    return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?")
        + QLatin1String(page);
}

} // namespace

SystemSettingsCard::SystemSettingsCard(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("systemSettingsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_microphone = addRow(
        QStringLiteral("microphone"), QStringLiteral("マイク"), privacyLink("Privacy_Microphone"));
    m_accessibility = addRow(QStringLiteral("accessibility"), QStringLiteral("アクセシビリティ"),
        privacyLink("Privacy_Accessibility"));
    m_screenCapture = addRow(QStringLiteral("screenCapture"), QStringLiteral("画面収録"),
        privacyLink("Privacy_ScreenCapture"));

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

MumoText* SystemSettingsCard::addRow(
    const QString& name, const QString& label, const QString& settingsLink)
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
    row->addStretch();
    auto* open = new QPushButton(QStringLiteral("システム設定を開く"), line);
    open->setObjectName(name + QStringLiteral("SettingsButton"));
    // The desktop may refuse the link; there is nothing more to do about it here.
    connect(open, &QPushButton::clicked, this, [this, settingsLink] {
        if (m_state)
            m_state->workspace().open(QUrl(settingsLink));
    });
    row->addWidget(open, 0, Qt::AlignVCenter);
    qobject_cast<QVBoxLayout*>(layout())->addWidget(line);
    return status;
}

void SystemSettingsCard::follow()
{
    if (!m_state)
        return;
    const Permissions& permissions = m_state->permissions();
    // Any program may record from the microphone on this desktop.
    m_microphone->setText(statusText(true));
    m_accessibility->setText(statusText(permissions.isAccessibilityTrusted()));
    m_screenCapture->setText(statusText(permissions.isScreenCaptureAllowed()));
    m_accessibilityWarning->setVisible(!permissions.isAccessibilityTrusted());
}

} // namespace vocapel
