#pragma once

#include "platform/DesktopSettingsPanels.h"

#include <QList>

namespace vocapel::test {

// A desktop whose settings program has the pages in `available`; records what was opened.
class FakeDesktopSettingsPanels final : public DesktopSettingsPanels {
public:
    bool has(DesktopSettingsPanel panel) const override { return available.contains(panel); }
    bool open(DesktopSettingsPanel panel) override
    {
        opened.append(panel);
        return available.contains(panel);
    }

    QList<DesktopSettingsPanel> available;
    QList<DesktopSettingsPanel> opened;
};

} // namespace vocapel::test
