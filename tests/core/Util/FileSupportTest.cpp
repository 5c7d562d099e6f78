#include "Util/FileSupport.h"
#include "Util/FileError.h"
#include "support/TempDataDir.h"

#include <QDir>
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
