#include "Shell/Screenshot/ScreenshotService.h"
#include "Foundation/FileError.h"
#include "Shell/Screenshot/ScreenshotImageEncoding.h"
#include "Shell/Screenshot/ScreenshotServiceError.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "fakes/FakeScreenshotTools.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// A 6 × 4 picture taken at twice the point size, as the grab writes it.
QImage picture()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setPixelColor(1, 2, Qt::yellow);
    image.setDevicePixelRatio(2);
    return image;
}

class ScreenshotServiceTest : public test::TempDataDir {
protected:
    ScreenshotServiceTest()
        : service(path("tmp"), path("Desktop"), runner, pasteboard,
            std::make_shared<SystemScreenshotFileManager>())
    {
        runner->act = [](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*ScreenshotImageEncoding::pngRecordingScale(picture()));
        };
    }

    ScreenshotCaptureResult capture(const ScreenshotCaptureOptions& options)
    {
        return service.capture(QRect(100, 669, 51, 30), options,
            QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), QTimeZone::systemTimeZone()));
    }

    static ScreenshotCaptureOptions desktop(ScreenshotFormat format, bool keepForPopup)
    {
        return {false, true, format, keepForPopup, QStringLiteral("Shot")};
    }

    QStringList names(const QString& folder) const
    {
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString temporaryName() const { return QFileInfo(runner->requests.value(0).second).fileName(); }

    std::shared_ptr<FakeScreenshotProcessRunner> runner
        = std::make_shared<FakeScreenshotProcessRunner>();
    std::shared_ptr<FakeScreenshotPasteboard> pasteboard
        = std::make_shared<FakeScreenshotPasteboard>();
    ScreenshotService service;
};

ScreenshotServiceError::Kind kindOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ScreenshotServiceError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no ScreenshotServiceError";
    return {};
}

TEST_F(ScreenshotServiceTest, TheGrabGoesIntoAFreshTemporaryPngOfTheDataFolder)
{
    const ScreenshotCaptureResult result = capture({true, false, ScreenshotFormat::png, false, {}});

    ASSERT_EQ(runner->requests.size(), 1);
    EXPECT_EQ(runner->requests[0].first, QRect(100, 669, 51, 30));
    EXPECT_EQ(QFileInfo(runner->requests[0].second).absolutePath(), path("tmp"));
    EXPECT_TRUE(QRegularExpression("^screenshot-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.png$")
                    .match(temporaryName())
                    .hasMatch())
        << temporaryName().toStdString();
    // The picture keeps the scale the grab recorded in the PNG.
    EXPECT_EQ(result.popupImage.image.size(), QSize(6, 4));
    EXPECT_DOUBLE_EQ(result.popupImage.image.devicePixelRatio(), 2);
    EXPECT_EQ(result.popupImage.image.pixelColor(1, 2), QColor(Qt::yellow));
}

TEST_F(ScreenshotServiceTest, AFailedGrabLeavesNoTemporaryFileAndTouchesNothing)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> act;
    };
    const Case cases[] = {
        {"exit 1 after a partial file",
            [](const QString& path) {
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write("\x89PNG\r\n");
                file.close();
                throw ScreenshotServiceError(ScreenshotServiceError::Kind::captureFailed);
            }},
        {"exit 0 without a file", [](const QString&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->act = c.act;
        EXPECT_EQ(kindOf([&] {
            capture({true, true, ScreenshotFormat::png, true, "Shot"});
        }),
            ScreenshotServiceError::Kind::captureFailed);
        EXPECT_TRUE(names("tmp").isEmpty()) << names("tmp").join(", ").toStdString();
        EXPECT_TRUE(pasteboard->writes.isEmpty());
        EXPECT_TRUE(names("Desktop").isEmpty());
    }
}

TEST_F(ScreenshotServiceTest, BytesThatAreNoPictureAreRefusedAndDeleted)
{
    runner->act = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture");
    };
    EXPECT_EQ(kindOf([&] {
        capture({true, true, ScreenshotFormat::png, true, "Shot"});
    }),
        ScreenshotServiceError::Kind::invalidImage);
    EXPECT_TRUE(names("tmp").isEmpty());
    EXPECT_TRUE(pasteboard->writes.isEmpty());
}

TEST_F(ScreenshotServiceTest, DesktopFilesTakeTheFirstFreeNumberedName)
{
    struct Case {
        QStringList present;
        QString saved;
    };
    const Case cases[] = {
        {{}, "Shot.png"},
        {{"Shot.png"}, "Shot (2).png"},
        {{"Shot.png", "Shot (2).png"}, "Shot (3).png"},
        {{"Shot (2).png"}, "Shot.png"},
        // Another format's file does not take the name.
        {{"Shot.jpg"}, "Shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present.join(", ").toStdString());
        QDir(path("Desktop")).removeRecursively();
        for (const QString& name : c.present)
            writeFile("Desktop/" + name, "the user's");
        const ScreenshotCaptureResult result = capture(desktop(ScreenshotFormat::png, false));
        EXPECT_EQ(result.desktopUrl, QUrl::fromLocalFile(path("Desktop/" + c.saved)));
        EXPECT_EQ(readFile("Desktop/" + c.saved), result.popupImage.pngData);
        for (const QString& name : c.present)
            EXPECT_EQ(readFile("Desktop/" + name), "the user's") << name.toStdString();
    }
}

TEST_F(ScreenshotServiceTest, WhatThePopupKeepsDependsOnTheDesktopFile)
{
    struct Case {
        const char* name;
        ScreenshotCaptureOptions options;
        // The Desktop file's name, if one is written.
        QString desktop;
        // Whether the temporary PNG stays, as file and clean-up of the popup.
        bool temporaryKept;
    };
    const Case cases[] = {
        {"jpeg with popup", desktop(ScreenshotFormat::jpeg, true), "Shot.jpg", true},
        {"jpeg without popup", desktop(ScreenshotFormat::jpeg, false), "Shot.jpg", false},
        // The PNG moved to the Desktop: closing the popup must never delete it.
        {"png with popup", desktop(ScreenshotFormat::png, true), "Shot.png", false},
        {"clipboard only with popup", {true, false, ScreenshotFormat::png, true, {}}, {}, true},
        {"clipboard only without popup", {true, false, ScreenshotFormat::png, false, {}}, {},
            false},
        {"neither with popup", {false, false, ScreenshotFormat::png, true, {}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Desktop")).removeRecursively();
        QDir(path("tmp")).removeRecursively();
        runner->requests.clear();
        const ScreenshotCaptureResult result = capture(c.options);
        const ScreenshotPopupImage& popup = result.popupImage;

        const std::optional<QUrl> desktopUrl = c.desktop.isEmpty()
            ? std::nullopt
            : std::optional(QUrl::fromLocalFile(path("Desktop/" + c.desktop)));
        EXPECT_EQ(result.desktopUrl, desktopUrl);
        EXPECT_EQ(names("Desktop"), c.desktop.isEmpty() ? QStringList() : QStringList{c.desktop});
        if (c.temporaryKept) {
            EXPECT_EQ(names("tmp"), QStringList{temporaryName()});
            EXPECT_EQ(popup.fileUrl, QUrl::fromLocalFile(path("tmp/" + temporaryName())));
            EXPECT_EQ(popup.cleanupUrl, popup.fileUrl);
        } else {
            EXPECT_TRUE(names("tmp").isEmpty()) << names("tmp").join(", ").toStdString();
            EXPECT_EQ(popup.fileUrl, desktopUrl);
            EXPECT_EQ(popup.cleanupUrl, std::nullopt);
        }
        EXPECT_EQ(pasteboard->writes.isEmpty(), !c.options.toClipboard);
        pasteboard->writes.clear();
    }
}

TEST_F(ScreenshotServiceTest, AJpegFileIsAJpegStreamOfThePicture)
{
    capture(desktop(ScreenshotFormat::jpeg, false));

    const QByteArray bytes = readFile("Desktop/Shot.jpg");
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
    const QImage decoded = QImage::fromData(bytes, "JPEG");
    EXPECT_EQ(decoded.size(), QSize(6, 4));
}

TEST_F(ScreenshotServiceTest, TheClipboardGetsTheGrabbedBytesAndPicture)
{
    const ScreenshotCaptureResult result = capture({true, false, ScreenshotFormat::png, false, {}});

    ASSERT_EQ(pasteboard->writes.size(), 1);
    EXPECT_EQ(pasteboard->writes[0].first, result.popupImage.pngData);
    EXPECT_EQ(pasteboard->writes[0].second.size(), QSize(6, 4));
}

TEST_F(ScreenshotServiceTest, TemplatesNeverReachIntoAFolder)
{
    ScreenshotCaptureOptions options = desktop(ScreenshotFormat::png, false);
    options.filenameTemplate = "a/b";
    capture(options);
    EXPECT_EQ(names("Desktop"), QStringList{"a-b.png"});
}

TEST_F(ScreenshotServiceTest, ADesktopFailureKeepsTheClipboardAndDeletesTheTemporaryFile)
{
    // A file where the Desktop folder should be.
    writeFile("Desktop", "in the way");
    ScreenshotCaptureOptions options = desktop(ScreenshotFormat::png, true);
    options.toClipboard = true;

    EXPECT_THROW(capture(options), FileError);
    EXPECT_EQ(pasteboard->writes.size(), 1);
    EXPECT_TRUE(names("tmp").isEmpty());
    EXPECT_EQ(readFile("Desktop"), "in the way");
}

TEST(ScreenshotServiceError, DescribesEachFailureInJapanese)
{
    using Kind = ScreenshotServiceError::Kind;
    EXPECT_EQ(ScreenshotServiceError(Kind::captureFailed).description(),
        QString::fromUtf16(u"スクリーンショットを撮れませんでした"));
    EXPECT_EQ(ScreenshotServiceError(Kind::invalidImage).description(),
        QString::fromUtf16(u"スクリーンショット画像を読み込めませんでした"));
    EXPECT_EQ(ScreenshotServiceError(Kind::jpegConversionFailed).description(),
        QString::fromUtf16(u"JPEG に変換できませんでした"));
}

} // namespace
