#include "platform/xdg/XdgDesktopSettingsPanels.h"

#include "support/EnvironmentValue.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Panel = DesktopSettingsPanel;

// A folder of stand-in settings programs for the search path. Each one, when started,
// writes its name and its arguments, one a line, to "started" beside it.
class StandInPrograms {
public:
    void install(const QString& name)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "here=\"$(dirname \"$0\")\"\n"
                   "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"$here/started.part\"\n"
                   "mv \"$here/started.part\" \"$here/started\"\n");
        file.close();
        file.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A folder that does not exist first, as PATH often has one.
    QString searchPath() const
    {
        return m_folder.filePath(QStringLiteral("missing")) + QLatin1Char(':') + m_folder.path();
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // What the started program wrote; empty until it ran.
    QStringList started() const
    {
        QFile file(m_folder.filePath(QStringLiteral("started")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
};

TEST(XdgDesktopSettingsPanels, EachDesktopOpensItsOwnProgramAtThePage)
{
    struct Case {
        const char* name;
        QString desktop;
        QStringList installed;
        Panel panel;
        // The program's name and its arguments; empty: no page.
        QStringList expected;
    };
    const QString gnome = QStringLiteral("gnome-control-center");
    const Case cases[] = {
        {"GNOME shortcuts", "GNOME", {gnome}, Panel::keyboardShortcuts, {gnome, "keyboard"}},
        {"GNOME keyboard", "GNOME", {gnome}, Panel::keyboard, {gnome, "keyboard"}},
        {"GNOME sound, named after the distribution first", "ubuntu:GNOME", {gnome},
            Panel::soundInput, {gnome, "sound"}},
        {"Unity uses GNOME's program", "Unity", {gnome}, Panel::soundInput, {gnome, "sound"}},
        {"Plasma's System Settings before kcmshell", "KDE", {"kcmshell6", "systemsettings"},
            Panel::keyboardShortcuts, {"systemsettings", "kcm_keys"}},
        {"Plasma 6 without System Settings", "KDE", {"kcmshell6"}, Panel::keyboard,
            {"kcmshell6", "kcm_keyboard"}},
        {"Plasma 5, the name in any case", "kde", {"kcmshell5"}, Panel::soundInput,
            {"kcmshell5", "kcm_pulseaudio"}},
        {"Xfce's keyboard dialog holds the shortcuts", "XFCE", {"xfce4-keyboard-settings"},
            Panel::keyboardShortcuts, {"xfce4-keyboard-settings"}},
        {"Xfce has no sound page", "XFCE", {"xfce4-keyboard-settings"}, Panel::soundInput, {}},
        {"the program is not installed", "GNOME", {}, Panel::keyboardShortcuts, {}},
        {"another desktop's program", "GNOME", {"systemsettings"}, Panel::keyboardShortcuts, {}},
        {"no desktop named", "", {gnome, "systemsettings"}, Panel::keyboardShortcuts, {}},
        {"a desktop not in the table", "Hyprland", {gnome, "systemsettings"},
            Panel::keyboardShortcuts, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPrograms programs;
        for (const QString& name : c.installed)
            programs.install(name);
        XdgDesktopSettingsPanels panels(c.desktop, programs.searchPath());

        EXPECT_EQ(panels.has(c.panel), !c.expected.isEmpty());
        const std::optional<XdgDesktopSettingsPanels::Command> command = panels.command(c.panel);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(command, std::nullopt);
            continue;
        }
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->program, programs.path(c.expected.first()));
        EXPECT_EQ(command->arguments, c.expected.mid(1));
    }
}

TEST(XdgDesktopSettingsPanels, AnEmptySearchPathFindsNothing)
{
    // Not even this process's own PATH, which may hold a real settings program.
    StandInPrograms programs;
    programs.install(QStringLiteral("gnome-control-center"));
    const EnvironmentValue path("PATH", QFile::encodeName(programs.searchPath()));
    XdgDesktopSettingsPanels panels(QStringLiteral("GNOME"), QString());
    EXPECT_FALSE(panels.has(Panel::keyboardShortcuts));
}

TEST(XdgDesktopSettingsPanels, OpeningStartsTheProgramWithThePageAsItsOwnArgument)
{
    StandInPrograms programs;
    programs.install(QStringLiteral("kcmshell5"));
    XdgDesktopSettingsPanels panels(QStringLiteral("KDE"), programs.searchPath());

    EXPECT_TRUE(panels.open(Panel::soundInput));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !programs.started().isEmpty(); }, 10000));
    EXPECT_EQ(programs.started(), QStringList({"kcmshell5", "kcm_pulseaudio"}));
}

TEST(XdgDesktopSettingsPanels, OpeningAPageTheDesktopLacksStartsNothing)
{
    StandInPrograms programs;
    programs.install(QStringLiteral("xfce4-keyboard-settings"));
    QStringList logged;
    XdgDesktopSettingsPanels panels(QStringLiteral("XFCE"), programs.searchPath(),
        [&](const QString& line) { logged.append(line); });

    EXPECT_FALSE(panels.open(Panel::soundInput));
    EXPECT_TRUE(programs.started().isEmpty());
    EXPECT_TRUE(logged.isEmpty());
}

TEST(XdgDesktopSettingsPanels, AProgramThatDoesNotStartIsLogged)
{
    StandInPrograms programs;
    // Found on the search path, but no program the system can run.
    QFile file(programs.path(QStringLiteral("gnome-control-center")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x7f"
               "ELF not really");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QStringList logged;
    XdgDesktopSettingsPanels panels(QStringLiteral("GNOME"), programs.searchPath(),
        [&](const QString& line) { logged.append(line); });

    EXPECT_FALSE(panels.open(Panel::keyboard));
    EXPECT_EQ(logged, QStringList{"desktop settings: gnome-control-center did not start"});
}

} // namespace
