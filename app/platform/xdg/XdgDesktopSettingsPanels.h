#pragma once

#include "platform/DesktopSettingsPanels.h"

#include <QStringList>
#include <optional>

namespace vocapel {

// The settings programs of the desktops that name themselves in XDG_CURRENT_DESKTOP (GNOME,
// KDE Plasma, Xfce), found on the search path. A desktop that is not in the table, or whose
// program is not installed, has no page: gnome-control-center, for one, refuses to run
// outside GNOME, so a program is used only on its own desktop.
class XdgDesktopSettingsPanels final : public DesktopSettingsPanels {
public:
    // `currentDesktop` is XDG_CURRENT_DESKTOP's value (names separated by ':', such as
    // "ubuntu:GNOME"); `searchPath` is PATH's (folders separated by ':').
    XdgDesktopSettingsPanels(
        QString currentDesktop, QString searchPath, std::function<void(const QString&)> log = {});
    // The environment of this process.
    static std::shared_ptr<XdgDesktopSettingsPanels> fromEnvironment(
        std::function<void(const QString&)> log = {});

    // A program to start (its full path) with its arguments.
    struct Command {
        QString program;
        QStringList arguments;
        bool operator==(const Command&) const = default;
    };
    // What opens `panel` on this desktop now; none when nothing does.
    std::optional<Command> command(DesktopSettingsPanel panel) const;

    bool has(DesktopSettingsPanel panel) const override;
    bool open(DesktopSettingsPanel panel) override;

private:
    QStringList m_desktops;
    std::function<void(const QString&)> m_log;
    // The desktop's settings program (its full path), empty when none is installed.
    QString m_program;
};

} // namespace vocapel
