#include "MediaModule.h"

#include "Audio/Encoding/MediaModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <memory>
#include <mutex>

namespace vocapel::MediaModule {

namespace {

std::atomic<MediaCodecs*> linkedCodecs = nullptr;

std::mutex logLock;
std::function<void(const QString&)>& logFunction()
{
    static std::function<void(const QString&)> log;
    return log;
}

void writeLog(const QString& line)
{
    std::lock_guard guard(logLock);
    if (logFunction())
        logFunction()(line);
}

MediaModuleLoader& loader()
{
    // Made on first use: the executable's folder is known only once the application object
    // exists.
    static MediaModuleLoader instance(
        candidatePaths(QCoreApplication::applicationDirPath()), writeLog);
    return instance;
}

} // namespace

QString fileName()
{
    return QString::fromLatin1(MediaModuleLoader::fileName);
}

QStringList candidatePaths(const QString& executableDirectory)
{
    if (!QDir::isAbsolutePath(executableDirectory))
        return {};
    const QDir dir(executableDirectory);
    return {QDir::cleanPath(dir.filePath(fileName())),
        QDir::cleanPath(dir.filePath(QStringLiteral("../lib/vocapel/") + fileName()))};
}

MediaCodecs& codecs()
{
    if (MediaCodecs* linked = linkedCodecs.load())
        return *linked;
    return loader().codecs();
}

void useLinked(MediaCodecs* linked)
{
    linkedCodecs = linked;
}

void setLog(std::function<void(const QString&)> log)
{
    std::lock_guard guard(logLock);
    logFunction() = std::move(log);
}

} // namespace vocapel::MediaModule
