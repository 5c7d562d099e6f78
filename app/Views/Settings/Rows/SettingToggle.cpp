#include "Views/Settings/Rows/SettingToggle.h"

#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace vocapel {

SettingToggle::SettingToggle(const QString& label, BoolBinding isOn, QWidget* parent)
    : QWidget(parent)
    , m_isOn(std::move(isOn))
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    // At least the label column, wrapping downwards when longer.
    MumoText* title = MumoText::make(label, 13, this, nullptr, QFont::DemiBold);
    title->setObjectName(QStringLiteral("settingLabel"));
    title->setWrapping(true);
    title->setMinimumWidth(SettingRowLabel::width);
    line->addWidget(title, 0, Qt::AlignVCenter);
    m_toggle = new QCheckBox(this);
    m_toggle->setObjectName(QStringLiteral("settingToggle"));
    m_toggle->setAccessibleName(label);
    line->addWidget(m_toggle, 0, Qt::AlignVCenter);
    line->addStretch();

    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        m_isOn.set(on);
        // A binding may refuse the value (a login item the desktop would not take): the
        // switch shows what it holds.
        refresh();
    });
    refresh();
}

void SettingToggle::refresh()
{
    const QSignalBlocker blocker(m_toggle);
    m_toggle->setChecked(m_isOn.get());
}

} // namespace vocapel
