#include "Views/Settings/Rows/HotkeyOnlySetting.h"

#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

#include <QHBoxLayout>

namespace vocapel {

HotkeyOnlySetting::HotkeyOnlySetting(
    AppState& state, const QString& label, HotkeyCaptureTarget target, QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_controls(new HotkeyRowControls(state, target, this, std::move(timer)))
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(SettingRowLabel::make(label, this), 0, Qt::AlignVCenter);
    m_controls->setFeedbackOnOneLine(true);
    line->addWidget(m_controls, 1, Qt::AlignVCenter);
    line->addSpacing(4);
}

} // namespace vocapel
