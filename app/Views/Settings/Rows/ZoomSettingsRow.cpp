#include "Views/Settings/Rows/ZoomSettingsRow.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/Settings/GeneralCardPolicy.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace vocapel {
namespace {

MumoButton* zoomButton(const QString& title, const QString& name, QWidget* parent)
{
    auto* button = new MumoButton(title, SecondaryButtonStyle{13, 6}, parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

ZoomSettingsRow::ZoomSettingsRow(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setObjectName(QStringLiteral("zoomSettingsRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* row = new QHBoxLayout();
    row->addWidget(
        SettingRowLabel::make(QStringLiteral("表示の大きさ"), this), 0, Qt::AlignVCenter);
    m_zoomOut = zoomButton(QStringLiteral("\u2212"), QStringLiteral("zoomOutButton"), this);
    m_zoomOut->setAccessibleName(QStringLiteral("縮小"));
    row->addWidget(m_zoomOut, 0, Qt::AlignVCenter);
    // Centred in a frame of its own, so the buttons keep their places from 80 to 200 %.
    auto* percentFrame = new QWidget(this);
    auto* centred = new QHBoxLayout(percentFrame);
    centred->setContentsMargins(0, 0, 0, 0);
    m_percent = MumoText::make(QString(), 13, percentFrame, nullptr, QFont::DemiBold);
    m_percent->setObjectName(QStringLiteral("zoomPercent"));
    // 56 points, or what the widest percentage needs at a large zoom.
    percentFrame->setFixedWidth(std::max(56,
        QFontMetrics(m_percent->font())
                .horizontalAdvance(GeneralCardPolicy::zoomPercent(ZoomPolicy::steps.back()))
            + 4));
    centred->addWidget(m_percent, 0, Qt::AlignCenter);
    row->addWidget(percentFrame, 0, Qt::AlignVCenter);
    m_zoomIn = zoomButton(QStringLiteral("\uFF0B"), QStringLiteral("zoomInButton"), this);
    m_zoomIn->setAccessibleName(QStringLiteral("拡大"));
    row->addWidget(m_zoomIn, 0, Qt::AlignVCenter);
    m_reset = zoomButton(QStringLiteral("リセット"), QStringLiteral("zoomResetButton"), this);
    row->addWidget(m_reset, 0, Qt::AlignVCenter);
    row->addStretch();
    column->addLayout(row);

    m_note = MumoText::make(noteText(), 12, this, &Color::mumoSub);
    m_note->setObjectName(QStringLiteral("zoomNote"));
    m_note->setWrapping(true);
    column->addWidget(m_note);

    connect(m_zoomOut, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->shell().applyZoom(ZoomPolicy::previous(m_state->shell().uiScale()), true);
    });
    connect(m_zoomIn, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->shell().zoomIn();
    });
    connect(m_reset, &QAbstractButton::clicked, this, [this] {
        if (m_state)
            m_state->shell().applyZoom(1.0, true);
    });
    connect(&state.shell(), &Shell::uiScaleChanged, this, &ZoomSettingsRow::refresh);
    refresh();
}

QString ZoomSettingsRow::noteText()
{
    // The program's own zoom keys, as the view menu and the key filter take them.
    return HotkeyDisplayText::of(QStringLiteral("ctrl+=")) + QStringLiteral(" / ")
        + HotkeyDisplayText::of(QStringLiteral("ctrl+-")) + QStringLiteral(" / ")
        + HotkeyDisplayText::of(QStringLiteral("ctrl+0"))
        + QStringLiteral(" でも変えられます。すぐに反映されます。ウインドウの大きさは変わりません"
                         "（文字が大きいと一部が折り返し・省略されます）");
}

void ZoomSettingsRow::refresh()
{
    if (!m_state)
        return;
    const Shell& shell = m_state->shell();
    const double scale = shell.uiScale();
    m_percent->setText(GeneralCardPolicy::zoomPercent(scale));
    m_zoomOut->setEnabled(GeneralCardPolicy::canZoomOut(scale));
    m_zoomIn->setEnabled(shell.canZoomIn());
    m_reset->setEnabled(GeneralCardPolicy::canReset(scale));
}

} // namespace vocapel
