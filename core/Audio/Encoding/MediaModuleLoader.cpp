#include "MediaModuleLoader.h"

#include "Audio/Encoding/MediaModuleError.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace vocapel {

MediaModuleLoader::MediaModuleLoader(
    QStringList candidates, std::function<void(const QString&)> log)
    : m_candidates(std::move(candidates))
    , m_log(std::move(log))
{
}

MediaCodecs& MediaModuleLoader::codecs()
{
    if (MediaCodecs* loaded = m_codecs.load())
        return *loaded;
    std::lock_guard guard(m_loading);
    if (MediaCodecs* loaded = m_codecs.load())
        return *loaded;
    try {
        return load();
    } catch (const MediaModuleError& error) {
        if (m_log)
            m_log(QStringLiteral("media module load FAILED: ") + error.description());
        throw;
    }
}

MediaCodecs& MediaModuleLoader::load()
{
    QString path;
    for (const QString& candidate : m_candidates) {
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        throw MediaModuleError(MediaModuleError::Kind::notFound, QString::fromLatin1(fileName));

    QElapsedTimer timer;
    timer.start();
    m_library.setFileName(path);
    // Objects the module made (encoders, resamplers) may still be alive at exit.
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library.load())
        throw MediaModuleError(MediaModuleError::Kind::loadFailed, path, m_library.errorString());
    const auto entry = reinterpret_cast<Entry>(m_library.resolve(entryName));
    MediaCodecs* codecs = entry ? entry(MediaCodecs::interfaceVersion) : nullptr;
    if (!codecs)
        throw MediaModuleError(MediaModuleError::Kind::notThisVersion, path);
    m_codecs.store(codecs);
    if (m_log) {
        m_log(QStringLiteral("media module loaded: ") + path + QStringLiteral(" (")
            + QString::number(timer.elapsed()) + QStringLiteral(" ms)"));
    }
    return *codecs;
}

} // namespace vocapel
