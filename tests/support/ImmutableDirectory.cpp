#include "ImmutableDirectory.h"

#include <QProcess>

namespace vocapel::test {
namespace {

bool runChattr(const QString& flag, const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("chattr"), {flag, path});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

ImmutableDirectory::ImmutableDirectory(QString path)
    : m_path(std::move(path))
    , m_active(runChattr(QStringLiteral("+i"), m_path))
{
}

ImmutableDirectory::~ImmutableDirectory()
{
    if (m_active)
        runChattr(QStringLiteral("-i"), m_path);
}

} // namespace vocapel::test
