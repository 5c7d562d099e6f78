#include "TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vocapel::test {

void TempDataDir::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TempDataDir::readFile(const QString& name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempDataDir::exists(const QString& name) const
{
    return QFileInfo::exists(path(name));
}

} // namespace vocapel::test

#include <unistd.h>

namespace vocapel::test {

bool fileModesAreEnforced()
{
    return geteuid() != 0;
}

} // namespace vocapel::test
