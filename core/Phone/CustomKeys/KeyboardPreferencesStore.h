#pragma once

#include "Phone/CustomKeys/CustomKeyConfig.h"
#include "Phone/Gestures/KeyboardSettings.h"

#include <QString>

namespace vocapel {

// The keyboard's files in one directory shared by the phone app and its keyboard:
// "settings.json", "custom_keys.json" and the folder "learning". Loads never fail (any
// problem gives the defaults and touches nothing); saves replace a file atomically and
// throw FileError (or the encoder's error). No cache: every call goes to the disk.
class KeyboardPreferencesStore {
public:
    explicit KeyboardPreferencesStore(QString directory);

    const QString& directory() const { return m_directory; }

    KeyboardSettings loadSettings() const;
    // Keeps the stored current layer and the stored values of unknown keys (merged with
    // the given ones); returns what was written.
    KeyboardSettings saveSettings(const KeyboardSettings& settings) const;
    CustomKeyConfig loadCustomKeys() const;
    // Throws CustomKeyValidation::ValidationError before writing anything.
    void saveCustomKeys(const CustomKeyConfig& config) const;
    // Empties "learning" and leaves the folder. A symbolic link there is refused
    // (writeFailed) and nothing is touched, so nothing outside the directory is deleted.
    void resetLearning() const;

private:
    QString path(const QString& name) const;
    void write(const QByteArray& bytes, const QString& name) const;

    QString m_directory;
};

} // namespace vocapel
