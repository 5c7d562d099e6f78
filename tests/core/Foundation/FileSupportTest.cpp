#include "Foundation/FileSupport.h"
#include "Foundation/FileError.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using FileSupportTest = test::TempDataDir;

TEST_F(FileSupportTest, ReadUtf8DropsTheBomAndRefusesInvalidBytes)
{
    writeFile("bom.txt", "\xEF\xBB\xBFあ");
    EXPECT_EQ(FileSupport::readUtf8(path("bom.txt")), QStringLiteral("あ"));
    writeFile("sjis.txt", "\x82\xa0"); // "あ" in Shift_JIS
    EXPECT_EQ(FileSupport::readUtf8(path("sjis.txt")), std::nullopt);
    EXPECT_EQ(FileSupport::readUtf8(path("missing.txt")), std::nullopt);
    writeFile("empty.txt", "");
    EXPECT_EQ(FileSupport::readUtf8(path("empty.txt")), QString());
}

TEST_F(FileSupportTest, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    writeFile("a.json", "old");
    FileSupport::writeAtomically(path("a.json"), "new");
    EXPECT_EQ(readFile("a.json"), QByteArray("new"));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.json"});
    EXPECT_THROW(FileSupport::writeAtomically(path("no/such/dir/a.json"), "x"), FileError);
}

TEST_F(FileSupportTest, AtomicWriteOfPiecesWritesThemInOrder)
{
    const QByteArray large(100 * 1024, 'L');
    const QList<QList<QByteArray>> cases = {
        {},
        {"a", "", "b"},
        {large},
        {"a", large, "b", large, large, "c"},
        {QByteArray(40 * 1024, 'x'), QByteArray(40 * 1024, 'y'), "z"},
    };
    for (const QList<QByteArray>& pieces : cases) {
        SCOPED_TRACE(pieces.size());
        FileSupport::writeAtomically(path("a.jsonl"), pieces);
        EXPECT_TRUE(readFile("a.jsonl") == pieces.join());
    }
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jsonl"});
}

TEST_F(FileSupportTest, ReadAllGivesTheBytesOrSaysWhyNot)
{
    writeFile("a.bin", QByteArray("\0\x01\xff", 3));
    EXPECT_EQ(FileSupport::readAll(path("a.bin")), QByteArray("\0\x01\xff", 3));
    writeFile("empty.bin", "");
    EXPECT_EQ(FileSupport::readAll(path("empty.bin")), QByteArray());

    QDir(dir()).mkdir("folder");
    struct Case {
        const char* name;
        FileError::Kind kind;
        bool hasReason;
    };
    const Case cases[] = {
        {"missing.bin", FileError::Kind::noSuchFile, false},
        {"a.bin/below-a-file", FileError::Kind::noSuchFile, false},
        {"folder", FileError::Kind::readFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            FileSupport::readAll(path(c.name));
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.path(), path(c.name));
            EXPECT_EQ(!error.reason().isEmpty(), c.hasReason) << error.what();
        }
    }
}

TEST_F(FileSupportTest, AppendCreatesAndExtends)
{
    FileSupport::appendBytes(path("h.jsonl"), "1\n");
    FileSupport::appendBytes(path("h.jsonl"), "2\n");
    EXPECT_EQ(readFile("h.jsonl"), QByteArray("1\n2\n"));
    EXPECT_THROW(FileSupport::appendBytes(path("no/dir/h.jsonl"), "x"), FileError);
}

TEST_F(FileSupportTest, AppendNeverContinuesALastLineWithoutItsLineBreak)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray appended;
        QByteArray after;
    };
    const Case cases[] = {
        {"missing file", {}, "b\n", "b\n"},
        {"empty file", "", "b\n", "b\n"},
        {"complete last line", "a\n", "b\n", "a\nb\n"},
        {"last line without its break", "a", "b\n", "a\nb\n"},
        {"torn line", "{\"ts\":\"x\",\"du", "b\n", "{\"ts\":\"x\",\"du\nb\n"},
        {"last line ends with CR", "a\r", "b\n", "a\r\nb\n"},
        {"bytes that start a line themselves", "a", "\nb\n", "a\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("f.txt"));
        if (!c.before.isNull())
            writeFile("f.txt", c.before);
        FileSupport::appendBytes(path("f.txt"), c.appended);
        EXPECT_EQ(readFile("f.txt"), c.after);
    }
}

TEST_F(FileSupportTest, FailedSavesThrowAndKeepTheOldFile)
{
    writeFile("a.json", "old");
    QDir(dir()).mkdir("folder.json");
    EXPECT_THROW(FileSupport::writeAtomically(path("folder.json"), "x"), FileError);
    EXPECT_TRUE(QFileInfo(path("folder.json")).isDir());
    EXPECT_THROW(FileSupport::appendBytes(path("folder.json"), "x"), FileError);
    // /dev/full refuses every write with "no space left", like a full disk.
    if (QFileInfo::exists("/dev/full")) {
        EXPECT_THROW(FileSupport::appendBytes("/dev/full", "line\n"), FileError);
    }
    EXPECT_EQ(readFile("a.json"), QByteArray("old"));
}

TEST(FileSupportSaveTemporary, IsTheTargetADotAndSixLettersOrDigits)
{
    struct Case {
        const char* name;
        std::optional<QString> target;
    };
    const Case cases[] = {
        {"config.json.AbC123", QStringLiteral("config.json")},
        {"history.jsonl.000000", QStringLiteral("history.jsonl")},
        {".5F0E.wav.zzzzzz", QStringLiteral(".5F0E.wav")},
        {"config.json.AbC12", std::nullopt},
        {"config.json.AbC1234", std::nullopt},
        {"config.json-AbC123", std::nullopt},
        {"config.json.AbC_12", std::nullopt},
        {"config.json.あいうえおか", std::nullopt},
        {".AbC123", std::nullopt},
        {"config.json", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSupport::saveTemporaryTarget(c.name), c.target) << c.name;
}

TEST_F(FileSupportTest, PrettyJsonIsSortedWithOneNewline)
{
    QJsonObject object{{"b", "x/y"}, {"a", "日本"}};
    const QByteArray bytes = FileSupport::prettySortedJson(object);
    EXPECT_TRUE(bytes.endsWith("}\n"));
    EXPECT_FALSE(bytes.endsWith("\n\n"));
    EXPECT_LT(bytes.indexOf("\"a\""), bytes.indexOf("\"b\""));
    EXPECT_TRUE(bytes.contains("x/y"));
    EXPECT_TRUE(bytes.contains("日本"));
    EXPECT_TRUE(FileSupport::prettySortedJsonWithoutNewline(object).endsWith('}'));
}

} // namespace
