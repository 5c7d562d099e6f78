#include "Foundation/FileError.h"
#include "Shell/Screenshot/ScreencaptureProcessRunner.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(ScreencaptureProcessRunner, TheArgumentsAreTheToolsCommandLineAsAList)
{
    EXPECT_EQ(ScreencaptureProcessRunner::arguments(QRect(100, 669, 51, 30), "/tmp/a b;rm.png"),
        (QStringList{"-x", "-R100,669,51,30", "-t", "png", "/tmp/a b;rm.png"}));
    EXPECT_EQ(ScreencaptureProcessRunner::arguments(QRect(-1920, -90, 1, 2), "p"),
        (QStringList{"-x", "-R-1920,-90,1,2", "-t", "png", "p"}));
}

using SystemScreenshotFileManagerTest = test::TempDataDir;

TEST_F(SystemScreenshotFileManagerTest, AMoveNeverReplacesAFileAlreadyThere)
{
    SystemScreenshotFileManager files;
    writeFile("capture.png", "new");
    writeFile("Shot.png", "the user's");

    try {
        files.moveItem(path("capture.png"), path("Shot.png"));
        ADD_FAILURE() << "moved onto an existing file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::moveFailed);
        EXPECT_FALSE(error.reason().isEmpty());
    }
    EXPECT_EQ(readFile("Shot.png"), "the user's");
    EXPECT_EQ(readFile("capture.png"), "new");

    files.moveItem(path("capture.png"), path("Shot (2).png"));
    EXPECT_EQ(readFile("Shot (2).png"), "new");
    EXPECT_FALSE(exists("capture.png"));
}

TEST_F(SystemScreenshotFileManagerTest, FoldersWritesAndRemovalsAsTheServicesNeedThem)
{
    SystemScreenshotFileManager files;
    files.createDirectory(path("a/b"));
    files.createDirectory(path("a/b"));
    EXPECT_TRUE(files.fileExists(path("a/b")));

    files.write("bytes", path("a/b/f.png"));
    files.write("other", path("a/b/f.png"));
    EXPECT_EQ(readFile("a/b/f.png"), "other");

    writeFile("blocker", "x");
    EXPECT_THROW(files.createDirectory(path("blocker/sub")), FileError);
    EXPECT_THROW(files.write("x", path("missing/f.png")), FileError);

    files.removeItem(path("a/b/f.png"));
    EXPECT_FALSE(files.fileExists(path("a/b/f.png")));
    // A failed removal is no error.
    files.removeItem(path("a/b/f.png"));
}

} // namespace
