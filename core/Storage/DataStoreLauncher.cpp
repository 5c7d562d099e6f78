// Launcher layout file of the data store.
#include "DataStore.h"

#include "Foundation/FileSupport.h"
#include "Foundation/JsonObjectReader.h"

#include <QDir>
#include <QFileInfo>

namespace vocapel {
namespace {

const QString launcherFileName = dataFileName(DataFile::launcher);

} // namespace

LauncherLayout DataStore::loadLauncher()
{
    std::lock_guard guard(m_lock);
    const QString path = filePath(launcherFileName);
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        const LauncherLayout layout = LauncherLayout::defaultLayout();
        try {
            saveLauncherUnlocked(layout);
        } catch (const std::exception&) {
            // The built-in layout is still good; the next load tries again.
        }
        return layout;
    }

    const std::optional<QByteArray> bytes = FileSupport::readBytes(path);
    const std::optional<QString> text = bytes ? FileSupport::decodeUtf8(*bytes) : std::nullopt;
    const std::optional<QJsonObject> object
        = text ? JsonObjectReader::parse(text->toUtf8()) : std::nullopt;
    if (!object)
        return quarantineLauncherUnlocked();

    const LauncherLayout decoded = LauncherLayout::fromJson(*object);
    const LauncherLayout::Repair repair = LauncherLayout::normalized(decoded);
    for (const QString& remark : repair.remarks)
        logUnlocked(remark);
    if (repair.layout == decoded)
        return repair.layout;
    try {
        saveLauncherUnlocked(repair.layout);
    } catch (const std::exception&) {
        return quarantineLauncherUnlocked();
    }
    return repair.layout;
}

void DataStore::saveLauncher(const LauncherLayout& layout)
{
    std::lock_guard guard(m_lock);
    saveLauncherUnlocked(LauncherLayout::normalized(layout).layout);
}

void DataStore::saveLauncherUnlocked(const LauncherLayout& layout)
{
    FileSupport::writeAtomically(
        filePath(launcherFileName), FileSupport::prettySortedJson(layout.toJson()));
}

LauncherLayout DataStore::quarantineLauncherUnlocked()
{
    const QString aside = FileSupport::brokenFileName(launcherFileName);
    const bool moved = QDir(m_directory).rename(launcherFileName, aside);
    logUnlocked(QStringLiteral("launcher: broken file moved to ") + aside);
    const LauncherLayout layout = LauncherLayout::defaultLayout();
    // A file that could not be moved stays for the next load to set aside: writing the
    // default over it would lose the user's only copy.
    if (moved) {
        try {
            saveLauncherUnlocked(layout);
        } catch (const std::exception&) {
            // The built-in layout is still good; the next load writes it.
        }
    }
    return layout;
}

} // namespace vocapel
