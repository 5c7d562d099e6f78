#include "Shell/Screenshot/ScreenshotEditorExportService.h"
#include "Shell/Screenshot/ScreenshotEditorExportError.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "fakes/FakeScreenshotTools.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QImage rendered()
{
    QImage image(8, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setDevicePixelRatio(2);
    return image;
}

class ScreenshotEditorExportServiceTest : public test::TempDataDir {
protected:
    std::shared_ptr<FakeScreenshotPasteboard> pasteboard
        = std::make_shared<FakeScreenshotPasteboard>();
    ScreenshotEditorExportService service{
        path("Home/Desktop"), pasteboard, std::make_shared<SystemScreenshotFileManager>()};
    const QDateTime date{QDate(2025, 3, 4), QTime(5, 6, 7), QTimeZone::systemTimeZone()};

    QStringList saved() const
    {
        return QDir(path("Home/Desktop")).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(ScreenshotEditorExportServiceTest, SavesNumberTheEditedNameInAMissingDesktopFolder)
{
    for (int i = 0; i < 3; ++i)
        service.save(rendered(), ScreenshotFormat::png, "N", date);

    EXPECT_EQ(saved(),
        (QStringList{QString::fromUtf16(u"N 編集 (2).png"), QString::fromUtf16(u"N 編集 (3).png"),
            QString::fromUtf16(u"N 編集.png")}));
    const QImage back(path(QString::fromUtf16(u"Home/Desktop/N 編集 (3).png")));
    EXPECT_EQ(back.size(), QSize(8, 5));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ScreenshotEditorExportServiceTest, JpegSavesAreJpegStreamsNamedFromTheTemplate)
{
    service.save(rendered(), ScreenshotFormat::jpeg, "a/b:{yyyy}", date);

    ASSERT_EQ(saved(), QStringList{QString::fromUtf16(u"a-b-2025 編集.jpg")});
    const QByteArray bytes = readFile(QString::fromUtf16(u"Home/Desktop/a-b-2025 編集.jpg"));
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(*ScreenshotEditorExportService::data(rendered(), ScreenshotFormat::jpeg), bytes);
}

TEST_F(ScreenshotEditorExportServiceTest, TheClipboardGetsPngBytesAndOnePointPerPixel)
{
    service.copy(rendered());

    ASSERT_EQ(pasteboard->writes.size(), 1);
    const auto& [png, image] = pasteboard->writes[0];
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(png).size(), QSize(8, 5));
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(8, 5));
}

TEST_F(ScreenshotEditorExportServiceTest, NothingEncodableLeavesClipboardAndDesktopAlone)
{
    EXPECT_THROW(service.copy(QImage()), ScreenshotEditorExportError);
    EXPECT_TRUE(pasteboard->writes.isEmpty());
    EXPECT_THROW(
        service.save(QImage(), ScreenshotFormat::png, "N", date), ScreenshotEditorExportError);
    EXPECT_FALSE(QDir(path("Home/Desktop")).exists());
    EXPECT_EQ(ScreenshotEditorExportError().description(),
        QString::fromUtf16(u"画像を書き出せませんでした"));
}

} // namespace
