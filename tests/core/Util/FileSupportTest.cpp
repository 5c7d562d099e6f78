#include "Util/FileSupport.h"
#include "Util/FileError.h"

#include "support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using FileSupportTest = test::TempDataDir;

TEST_F(FileSupportTest, WriteReplacesTheWholeFileAndLeavesNoHelperFiles)
{
    writeFile("a.bin", QByteArray(10000, 'o'));
    FileSupport::writeAtomically(path("a.bin"), "new");
    EXPECT_EQ(readFile("a.bin"), "new");
    EXPECT_EQ(FileSupport::readAll(path("a.bin")), "new");
    EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"a.bin"});
}

TEST_F(FileSupportTest, FailuresNameTheFileAndTheReason)
{
    writeFile("plain", "x");
    QDir(dir()).mkdir("folder");
    struct Case {
        const char* name;
        std::function<void()> operation;
        FileError::Kind kind;
        bool hasReason;
    };
    const Case cases[] = {
        {"write into a missing folder",
            [&] { FileSupport::writeAtomically(path("missing/a.bin"), "x"); },
            FileError::Kind::writeFailed, true},
        {"write below a file", [&] { FileSupport::writeAtomically(path("plain/a.bin"), "x"); },
            FileError::Kind::writeFailed, true},
        {"write over a folder", [&] { FileSupport::writeAtomically(path("folder"), "x"); },
            FileError::Kind::writeFailed, true},
        {"read a missing file", [&] { FileSupport::readAll(path("a.bin")); },
            FileError::Kind::noSuchFile, false},
        {"read a folder", [&] { FileSupport::readAll(path("folder")); },
            FileError::Kind::readFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(!error.reason().isEmpty(), c.hasReason);
            EXPECT_TRUE(error.description().contains(QFileInfo(error.path()).fileName()))
                << error.what();
        }
    }
    EXPECT_EQ(readFile("plain"), "x");
}

TEST(FileErrorDescription, NamesTheFileNotItsFolder)
{
    struct Case {
        FileError::Kind kind;
        const char* reason;
        const char* expected;
    };
    const Case cases[] = {
        {FileError::Kind::noSuchFile, "", "ファイル「a.m4a」が見つかりません"},
        {FileError::Kind::readFailed, "Permission denied",
            "ファイル「a.m4a」を読み込めません（Permission denied）"},
        {FileError::Kind::writeFailed, "No space left on device",
            "ファイル「a.m4a」を保存できません（No space left on device）"},
        {FileError::Kind::createDirectoryFailed, "", "フォルダ「a.m4a」を作成できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const FileError error(c.kind, "/home/someone/secret/a.m4a", QString::fromUtf8(c.reason));
        EXPECT_EQ(error.description(), QString::fromUtf8(c.expected));
    }
}

} // namespace
