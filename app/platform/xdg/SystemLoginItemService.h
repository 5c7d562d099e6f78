#pragma once

#include "Shell/LoginItemServicing.h"

#include <QString>

namespace vocapel {

// The program's login item as an XDG autostart entry: "<id>.desktop" in the "autostart"
// folder of the user's configuration folder. Present means enabled.
class SystemLoginItemService final : public LoginItemServicing {
public:
    // `configDirectory` is $XDG_CONFIG_HOME (or ~/.config) and `executable` the running
    // program's absolute path when empty.
    explicit SystemLoginItemService(QString configDirectory = {}, QString executable = {});

    LoginItemServiceStatus status() override;
    // Writes the entry; throws FileError when the folder or the file cannot be written.
    void registerItem() override;
    // Removes the entry; throws FileError when it cannot be removed.
    void unregisterItem() override;

    QString entryPath() const;
    // The entry's text: a Desktop Entry that starts `executable`.
    static QByteArray entry(const QString& executable);

private:
    QString m_configDirectory;
    QString m_executable;
};

} // namespace vocapel
