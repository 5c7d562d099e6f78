#include "platform/xdg/XdgDesktopSettingsPanels.h"

#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

namespace vocapel {

namespace {

// One desktop's settings program: the names the desktop gives in XDG_CURRENT_DESKTOP, the
// programs that open its pages (the first one found is used) and the argument of each page.
struct DesktopSettingsProgram {
    QStringList desktops;
    QStringList programs;
    // None: the desktop has no such page; empty: the program shows it without an argument.
    std::optional<QString> keyboard;
    std::optional<QString> keyboardShortcuts;
    std::optional<QString> soundInput;

    const std::optional<QString>& page(DesktopSettingsPanel panel) const
    {
        switch (panel) {
        case DesktopSettingsPanel::keyboard:
            return keyboard;
        case DesktopSettingsPanel::keyboardShortcuts:
            return keyboardShortcuts;
        case DesktopSettingsPanel::soundInput:
            return soundInput;
        }
        return keyboard;
    }
};

// The one table of desktops and their pages.
// - GNOME Settings (gnome-control-center PANEL): the "keyboard" panel holds the shortcuts
//   too (it was named "Keyboard Shortcuts" before GNOME 40); "sound" holds the input device
//   and its level.
// - KDE Plasma 5 and 6: System Settings opens the module it is given, as kcmshell does on
//   its own: kcm_keyboard, kcm_keys (shortcuts) and kcm_pulseaudio (audio devices).
// - Xfce: the keyboard dialog, one of whose tabs lists the application shortcuts; Xfce has
//   no sound page of its own.
const QList<DesktopSettingsProgram>& table()
{
    static const QList<DesktopSettingsProgram> programs = {
        {{QStringLiteral("GNOME"), QStringLiteral("Unity")},
            {QStringLiteral("gnome-control-center")}, QStringLiteral("keyboard"),
            QStringLiteral("keyboard"), QStringLiteral("sound")},
        {{QStringLiteral("KDE")},
            {QStringLiteral("systemsettings"), QStringLiteral("kcmshell6"),
                QStringLiteral("kcmshell5")},
            QStringLiteral("kcm_keyboard"), QStringLiteral("kcm_keys"),
            QStringLiteral("kcm_pulseaudio")},
        {{QStringLiteral("XFCE")}, {QStringLiteral("xfce4-keyboard-settings")}, QString(),
            QString(), std::nullopt},
    };
    return programs;
}

const DesktopSettingsProgram* programOf(const QStringList& desktops)
{
    for (const QString& desktop : desktops) {
        for (const DesktopSettingsProgram& entry : table()) {
            if (entry.desktops.contains(desktop, Qt::CaseInsensitive))
                return &entry;
        }
    }
    return nullptr;
}

} // namespace

XdgDesktopSettingsPanels::XdgDesktopSettingsPanels(
    QString currentDesktop, QString searchPath, std::function<void(const QString&)> log)
    : m_desktops(currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    , m_log(std::move(log))
{
    // The desktop and its programs stay for the run: looked up once, not at every question
    // a page asks while it is edited.
    const DesktopSettingsProgram* entry = programOf(m_desktops);
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // An empty list would make the search fall back to this process's own PATH.
    if (!entry || folders.isEmpty())
        return;
    for (const QString& name : entry->programs) {
        const QString program = QStandardPaths::findExecutable(name, folders);
        if (!program.isEmpty()) {
            m_program = program;
            return;
        }
    }
}

std::shared_ptr<XdgDesktopSettingsPanels> XdgDesktopSettingsPanels::fromEnvironment(
    std::function<void(const QString&)> log)
{
    return std::make_shared<XdgDesktopSettingsPanels>(
        qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("PATH"), std::move(log));
}

std::optional<XdgDesktopSettingsPanels::Command> XdgDesktopSettingsPanels::command(
    DesktopSettingsPanel panel) const
{
    const DesktopSettingsProgram* entry = programOf(m_desktops);
    if (m_program.isEmpty() || !entry || !entry->page(panel))
        return std::nullopt;
    const QString& page = *entry->page(panel);
    return Command{m_program, page.isEmpty() ? QStringList() : QStringList{page}};
}

bool XdgDesktopSettingsPanels::has(DesktopSettingsPanel panel) const
{
    return command(panel).has_value();
}

bool XdgDesktopSettingsPanels::open(DesktopSettingsPanel panel)
{
    const std::optional<Command> found = command(panel);
    if (!found)
        return false;
    if (QProcess::startDetached(found->program, found->arguments))
        return true;
    if (m_log) {
        m_log(QStringLiteral("desktop settings: ") + QFileInfo(found->program).fileName()
            + QStringLiteral(" did not start"));
    }
    return false;
}

std::shared_ptr<DesktopSettingsPanels> createDesktopSettingsPanels(
    std::function<void(const QString&)> log)
{
    return XdgDesktopSettingsPanels::fromEnvironment(std::move(log));
}

} // namespace vocapel
