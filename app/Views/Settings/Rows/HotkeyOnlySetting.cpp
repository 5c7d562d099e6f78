#include "Views/Settings/Rows/HotkeyOnlySetting.h"

#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Settings/Rows/HotkeyRowControls.h"
#include "Views/Settings/Rows/SettingRowLabel.h"

namespace vocapel {

HotkeyOnlySetting::HotkeyOnlySetting(
    AppState& state, const QString& label, HotkeyCaptureTarget target, QWidget* parent, Timer timer)
    : QWidget(parent)
    , m_controls(new HotkeyRowControls(state, target, this, std::move(timer)))
{
    // The key's controls beside the label; below it where a large text zoom leaves no room.
    m_controls->setFeedbackOnOneLine(true);
    FlowRow* line = SettingRowLabel::labelledLine(*this, label, m_controls);
    line->setContentsMargins(0, 0, 4, 0);
}

} // namespace vocapel
