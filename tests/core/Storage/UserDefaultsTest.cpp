#include "Storage/UserDefaults.h"

#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString seededKey = QStringLiteral("hasSeededDefaultDictionary");

// Each case's settings file in a folder of its own, as "Vocapel.conf" is in the user's.
class UserDefaultsTest : public test::TempDataDir {
protected:
    std::unique_ptr<QSettings> open(const QString& folder)
    {
        return UserDefaults::open(path(folder + QStringLiteral("/Vocapel.conf")),
            [this](const QString& line) { logged.append(line); });
    }
    QStringList brokenCopies(const QString& folder) const
    {
        return QDir(path(folder)).entryList({QStringLiteral("Vocapel.conf.broken-*")});
    }

    QStringList logged;
};

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator generator(50);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

TEST_F(UserDefaultsTest, AFileThatDidNotReadCleanlyIsMovedAsideBeforeAnyWrite)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        // Qt reads most such files without an error, as keys like "%UFFFD".
        {"2 KiB of random bytes", randomBytes(2048)},
        {"a section Qt cannot read", "[General\nhasSeededDefaultDictionary=true\n"},
        {"text that is not UTF-8", "[General]\nname=caf\xe9\n"},
        {"a NUL inside", QByteArray("[General]\nname=a\0b\n", 19)},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::number(++folder);
        writeFile(name + QStringLiteral("/Vocapel.conf"), c.bytes);
        logged.clear();

        std::unique_ptr<QSettings> settings = open(name);
        EXPECT_TRUE(settings->allKeys().isEmpty());
        settings->setValue(seededKey, true);
        settings->sync();
        EXPECT_EQ(settings->status(), QSettings::NoError);
        settings.reset();

        const QStringList copies = brokenCopies(name);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Vocapel\.conf\.broken-\d{8}-\d{6}$)"))
                        .match(copies[0])
                        .hasMatch())
            << copies[0].toStdString();
        EXPECT_EQ(readFile(name + QLatin1Char('/') + copies[0]), c.bytes);
        EXPECT_EQ(
            logged, QStringList{QStringLiteral("settings: unreadable file moved to ") + copies[0]});
        // The new file holds what was written, and nothing read from the damaged one.
        const QSettings reread(path(name + QStringLiteral("/Vocapel.conf")), QSettings::IniFormat);
        EXPECT_EQ(reread.allKeys(), QStringList{seededKey});
        EXPECT_TRUE(reread.value(seededKey).toBool());
    }
}

TEST_F(UserDefaultsTest, AFileAsQtWritesItIsKeptAndRead)
{
    {
        QSettings written(path(QStringLiteral("a/Vocapel.conf")), QSettings::IniFormat);
        written.setValue(seededKey, true);
        written.setValue(QStringLiteral("名前"), QStringLiteral("ボカペル\t\n\x01"));
        written.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a"), {}});
    }
    const QByteArray before = readFile(QStringLiteral("a/Vocapel.conf"));

    std::unique_ptr<QSettings> settings = open(QStringLiteral("a"));
    EXPECT_TRUE(settings->value(seededKey).toBool());
    EXPECT_EQ(
        settings->value(QStringLiteral("名前")).toString(), QStringLiteral("ボカペル\t\n\x01"));
    EXPECT_EQ(readFile(QStringLiteral("a/Vocapel.conf")), before);
    EXPECT_EQ(UserDefaults::fileName(*settings), path(QStringLiteral("a/Vocapel.conf")));

    // No file at all is an empty one.
    std::unique_ptr<QSettings> fresh = open(QStringLiteral("b"));
    EXPECT_TRUE(fresh->allKeys().isEmpty());

    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(brokenCopies(QStringLiteral("a")).isEmpty());
}

TEST_F(UserDefaultsTest, AFileThatCannotBeMovedAsideIsNeverWritten)
{
    const QByteArray damaged = randomBytes(2048);
    writeFile(QStringLiteral("a/Vocapel.conf"), damaged);
    test::ImmutableDirectory frozen(path(QStringLiteral("a")));
    if (!frozen.active())
        GTEST_SKIP() << "the immutable flag cannot be set here";

    std::unique_ptr<QSettings> settings = open(QStringLiteral("a"));
    EXPECT_TRUE(settings->allKeys().isEmpty());
    settings->setValue(seededKey, true);
    settings->sync();
    // This run still sees what it set.
    EXPECT_TRUE(settings->value(seededKey).toBool());
    // The file to correct by hand is still the user's own.
    EXPECT_EQ(UserDefaults::fileName(*settings), path(QStringLiteral("a/Vocapel.conf")));
    settings.reset();

    EXPECT_EQ(readFile(QStringLiteral("a/Vocapel.conf")), damaged);
    EXPECT_EQ(QDir(path(QStringLiteral("a"))).entryList(QDir::Files),
        QStringList{QStringLiteral("Vocapel.conf")});
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("settings: unreadable file moved to ")));
    EXPECT_EQ(
        logged[1], QStringLiteral("settings: move FAILED, nothing is saved until it can be moved"));
}
