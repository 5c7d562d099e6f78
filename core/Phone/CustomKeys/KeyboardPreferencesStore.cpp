#include "Phone/CustomKeys/KeyboardPreferencesStore.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace vocapel {

namespace {

const QString settingsFile = u"settings.json"_s;
const QString customKeysFile = u"custom_keys.json"_s;
const QString learningFolder = u"learning"_s;

// Removes a folder entry; a link is removed as a link, never followed.
bool removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
}

} // namespace

KeyboardPreferencesStore::KeyboardPreferencesStore(QString directory)
    : m_directory(std::move(directory))
{
}

QString KeyboardPreferencesStore::path(const QString& name) const
{
    return QDir(m_directory).filePath(name);
}

void KeyboardPreferencesStore::write(const QByteArray& bytes, const QString& name) const
{
    FileSupport::makeDirectory(m_directory);
    FileSupport::writeAtomically(path(name), bytes);
}

KeyboardSettings KeyboardPreferencesStore::loadSettings() const
{
    return KeyboardSettings::decode(FileSupport::readBytes(path(settingsFile)));
}

KeyboardSettings KeyboardPreferencesStore::saveSettings(const KeyboardSettings& settings) const
{
    const KeyboardSettings stored = loadSettings();
    KeyboardSettings merged = settings;
    merged.layer = stored.layer;
    for (auto it = stored.unknown.begin(); it != stored.unknown.end(); ++it)
        merged.unknown.insert(it.key(), it.value());
    write(QJsonDocument(merged.toJson()).toJson(QJsonDocument::Compact), settingsFile);
    return merged;
}

CustomKeyConfig KeyboardPreferencesStore::loadCustomKeys() const
{
    return CustomKeyConfig::decode(FileSupport::readBytes(path(customKeysFile)));
}

void KeyboardPreferencesStore::saveCustomKeys(const CustomKeyConfig& config) const
{
    write(config.encode(), customKeysFile);
}

void KeyboardPreferencesStore::resetLearning() const
{
    const QString folder = path(learningFolder);
    const QFileInfo info(folder);
    // exists() follows links, so a dangling link counts as nothing there.
    if (!info.exists())
        return;
    if (info.isSymLink())
        throw FileError(FileError::Kind::writeFailed, folder);
    if (!info.isDir())
        throw FileError(FileError::Kind::readFailed, folder, u"フォルダではありません"_s);
    if (!info.isReadable())
        throw FileError(FileError::Kind::readFailed, folder);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!removeEntry(entry))
            throw FileError(FileError::Kind::removeFailed, entry.filePath());
    }
}

} // namespace vocapel
