#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vocapel::test {

// A fresh data directory per test, removed afterwards.
class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace vocapel::test

namespace vocapel::test {

// False for root, whom the file system lets write read-only files and folders: tests of
// failed writes through file modes skip then.
bool fileModesAreEnforced();

} // namespace vocapel::test
