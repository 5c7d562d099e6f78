#include "Views/FileTranscription/FileTranscriptionPage.h"
#include "Dictation/DictationSession.h"

#include "Dictation/FileTranscriptionMessages.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Views/FileTranscription/FileDropSupport.h"
#include "Views/FileTranscription/FileDropZone.h"
#include "Views/Kit/Text/MumoText.h"
#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/FileTranscriptionRuns.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::ElementsAre;

namespace {

class FileTranscriptionPageTest : public ::testing::Test {
protected:
    FileTranscriptionPageTest()
    {
        rig.makeQuiet();
        alerts = rig.alerts;
        alerts->requests.clear();
        page = std::make_unique<FileTranscriptionPage>(state());
        page->resize(720, 760);
        page->show();
    }

    AppState& state() { return rig.state(); }
    FileTranscription& transcription() { return rig.state().fileTranscription(); }
    FileDropZone& zone() { return *page->dropZone(); }

    QString localFile(const QString& name)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }

    // Offers `urls` to the drop zone; true when it takes the drag.
    bool dragOver(const QList<QUrl>& urls)
    {
        mime.setUrls(urls);
        QDragEnterEvent enter(
            QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone(), &enter);
        return enter.isAccepted();
    }
    bool drop(const QList<QUrl>& urls)
    {
        mime.setUrls(urls);
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone(), &event);
        return event.isAccepted();
    }

    AppStateRig rig;
    FileTranscriptionRuns runs{rig};
    std::shared_ptr<ScriptedAlerts> alerts;
    std::unique_ptr<FileTranscriptionPage> page;
    QTemporaryDir files;
    QMimeData mime;
};

TEST_F(FileTranscriptionPageTest, ButtonsFollowTheResultAndEditsGoBackToTheState)
{
    EXPECT_FALSE(page->copyButton()->isEnabled());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_EQ(page->resultEditor()->placeholderText(),
        QStringLiteral("ここに文字起こし結果が表示されます"));
    EXPECT_FALSE(page->errorLine()->isVisible());
    EXPECT_FALSE(page->fallbackNote()->isVisible());

    page->resultEditor()->setPlainText(QStringLiteral("打ち込んだ文"));
    EXPECT_EQ(transcription().fileTranscriptionResult(), QStringLiteral("打ち込んだ文"));
    EXPECT_TRUE(page->copyButton()->isEnabled());
    EXPECT_TRUE(page->saveButton()->isEnabled());

    ASSERT_TRUE(runs.finishWithFallback(QStringLiteral("talk.wav"), QStringLiteral("届いた結果")));
    EXPECT_EQ(page->resultEditor()->toPlainText(), QStringLiteral("届いた結果"));
    EXPECT_TRUE(page->fallbackNote()->isVisible());
    EXPECT_FALSE(page->errorLine()->isVisible());

    // A refused file shows why and drops the note of the earlier run.
    transcription().transcribeFile(runs.file(QStringLiteral("huge.m4a"), 15'728'641));
    EXPECT_EQ(page->resultEditor()->toPlainText(), QStringLiteral("届いた結果"));
    EXPECT_FALSE(page->fallbackNote()->isVisible());
    EXPECT_TRUE(page->errorLine()->isVisible());
    EXPECT_EQ(page->errorLine()->text(), FileTranscriptionMessages::fileTooLarge());
    // Too long for a narrow page: shrunk to 0.8, then cut, on one line.
    page->resize(360, 760);
    QCoreApplication::processEvents();
    ASSERT_EQ(page->errorLine()->drawnLines().size(), 1);
    EXPECT_TRUE(page->errorLine()->drawnLines().first().endsWith(u'…'));
}

TEST_F(FileTranscriptionPageTest, ModePickerOffersSixModesAndSetsTheState)
{
    QComboBox& picker = *page->modePicker();
    ASSERT_EQ(picker.count(), 6);
    EXPECT_EQ(picker.itemText(0), QStringLiteral("標準"));
    EXPECT_EQ(picker.itemText(5), QStringLiteral("カスタム5"));
    picker.setCurrentIndex(2);
    EXPECT_EQ(transcription().fileTranscriptionMode(), FileTranscriptionMode::custom(1));
    transcription().setFileTranscriptionMode(FileTranscriptionMode::standard());
    EXPECT_EQ(picker.currentIndex(), 0);
}

TEST_F(FileTranscriptionPageTest, CopyShowsItsConfirmationForAWhile)
{
    transcription().setFileTranscriptionResult(QStringLiteral("結果"));
    EXPECT_CALL(*rig.paster, copy(QStringLiteral("結果"))).Times(2);

    QTest::mouseClick(page->copyButton(), Qt::LeftButton);
    EXPECT_EQ(page->copyButton()->text(), QStringLiteral("コピーしました"));
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::done));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->copyButton()->text() == QStringLiteral("コピー"); }, 5000));

    // Leaving the page drops the confirmation at once.
    QTest::mouseClick(page->copyButton(), Qt::LeftButton);
    EXPECT_EQ(page->copyButton()->text(), QStringLiteral("コピーしました"));
    page->hide();
    EXPECT_EQ(page->copyButton()->text(), QStringLiteral("コピー"));
}

TEST_F(FileTranscriptionPageTest, SaveWritesLFOnlyUnderTheProposedName)
{
    ASSERT_TRUE(runs.finish(QStringLiteral("Meeting Notes.m4a"), QStringLiteral("届いた結果")));
    transcription().setFileTranscriptionResult(QStringLiteral("一行目\r\n二行目\r三行目\n"));
    QString proposed;
    page->savePanel = [&](QWidget*, const QString& name) {
        proposed = name;
        return files.filePath(name);
    };

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);

    EXPECT_EQ(proposed, QStringLiteral("Meeting Notes.txt"));
    QFile saved(files.filePath(QStringLiteral("Meeting Notes.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("一行目\n二行目\n三行目\n"));
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("保存しました"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->saveButton()->text() == QStringLiteral("テキストで保存…"); }, 5000));
    EXPECT_TRUE(alerts->requests.isEmpty());
}

TEST_F(FileTranscriptionPageTest, AFailedSaveShowsTheCriticalAlert)
{
    transcription().setFileTranscriptionResult(QStringLiteral("結果"));
    page->savePanel = [&](QWidget*, const QString&) {
        return files.filePath(QStringLiteral("no-such-folder/out.txt"));
    };

    QTest::mouseClick(page->saveButton(), Qt::LeftButton);

    ASSERT_EQ(alerts->requests.size(), 1);
    EXPECT_EQ(alerts->requests[0].style, AlertRequest::Style::critical);
    EXPECT_EQ(alerts->requests[0].messageText, QStringLiteral("ボカペル"));
    EXPECT_TRUE(
        alerts->requests[0].informativeText.startsWith(QStringLiteral("保存に失敗しました: ")));
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("テキストで保存…"));
    EXPECT_FALSE(QDir(files.filePath(QStringLiteral("no-such-folder"))).exists());

    // A cancelled panel changes nothing.
    page->savePanel = [](QWidget*, const QString&) { return QString(); };
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_EQ(alerts->requests.size(), 1);
}

TEST_F(FileTranscriptionPageTest, DropsAreRefusedWhileSomethingIsProcessing)
{
    const QList<QUrl> urls{QUrl::fromLocalFile(localFile(QStringLiteral("talk.txt")))};
    const struct {
        const char* name;
        std::function<void()> busy;
        std::function<void()> end;
    } cases[] = {
        {"file run", [&] { ASSERT_TRUE(runs.hold(QStringLiteral("talk.m4a"))); },
            [&] { ASSERT_TRUE(runs.release()); }},
        {"dictation",
            [&] {
                state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
            },
            [&] { state().dictation().enterPhase(AppPhase::idle()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.busy();
        state().shell().selectPage(MainPage::home);
        const std::optional<QString> error = transcription().fileTranscriptionError();
        EXPECT_FALSE(dragOver(urls));
        EXPECT_FALSE(zone().isDropTargeted());
        EXPECT_FALSE(drop(urls));
        EXPECT_EQ(state().shell().selectedPage(), MainPage::home);
        EXPECT_EQ(transcription().fileTranscriptionError(), error);
        c.end();
    }

    // During a dictation the open button stays usable; the state ignores what it brings.
    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    EXPECT_TRUE(zone().chooseButton()->isEnabled());
    page->openPanel = [&](QWidget*) { return urls.first(); };
    QTest::mouseClick(zone().chooseButton(), Qt::LeftButton);
    EXPECT_EQ(state().shell().selectedPage(), MainPage::home);
    state().dictation().enterPhase(AppPhase::idle());
    // A zone lit before the dictation started goes dark when it does.
    EXPECT_TRUE(dragOver(urls));
    EXPECT_TRUE(zone().isDropTargeted());
    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    EXPECT_FALSE(zone().isDropTargeted());
}

TEST_F(FileTranscriptionPageTest, ADropTranscribesTheFirstFile)
{
    const QList<QUrl> urls{QUrl(QStringLiteral("https://example.com/a.mp3")),
        QUrl::fromLocalFile(localFile(QStringLiteral("first.txt"))),
        QUrl::fromLocalFile(localFile(QStringLiteral("second.mp3")))};
    EXPECT_FALSE(dragOver({QUrl(QStringLiteral("https://example.com/a.mp3"))}));

    EXPECT_TRUE(dragOver(urls));
    EXPECT_TRUE(zone().isDropTargeted());
    EXPECT_TRUE(drop(urls));

    EXPECT_FALSE(zone().isDropTargeted());
    // The first file (a text) went to the state, which refused it.
    EXPECT_EQ(state().shell().selectedPage(), MainPage::fileTranscription);
    EXPECT_EQ(
        transcription().fileTranscriptionError(), FileTranscriptionMessages::unsupportedFormat());
}

TEST_F(FileTranscriptionPageTest, TheOpenPanelHandsItsFileToTheState)
{
    QUrl chosen;
    page->openPanel = [&](QWidget*) { return chosen; };
    QTest::mouseClick(zone().chooseButton(), Qt::LeftButton);
    EXPECT_EQ(state().shell().selectedPage(), MainPage::home);

    chosen = QUrl::fromLocalFile(localFile(QStringLiteral("notes.txt")));
    QTest::mouseClick(zone().chooseButton(), Qt::LeftButton);
    EXPECT_EQ(
        transcription().fileTranscriptionError(), FileTranscriptionMessages::unsupportedFormat());
}

TEST_F(FileTranscriptionPageTest, ProgressShowsTheFileAndCancels)
{
    EXPECT_TRUE(zone().chooseButton()->isVisible());
    transcription().setFileTranscriptionResult(QStringLiteral("前の結果"));
    ASSERT_TRUE(runs.hold(QStringLiteral("会議.m4a")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(zone().chooseButton()->isVisible());
    EXPECT_EQ(zone().progressLabel()->text(), QStringLiteral("✨ 整えています…（会議.m4a）"));
    // The previous result can still be copied and saved.
    EXPECT_TRUE(page->copyButton()->isEnabled());
    saveWidgetSnapshot(*page, QStringLiteral("file-transcription-processing"));

    QTest::mouseClick(zone().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(transcription().isFileTranscriptionProcessing());
    EXPECT_TRUE(zone().chooseButton()->isVisible());
    saveWidgetSnapshot(*page, QStringLiteral("file-transcription-idle"));
}

// The snapshots show the picker, the disabled buttons of an empty result and the error
// line in both appearances.
TEST_F(FileTranscriptionPageTest, LooksRightInLightAndDark)
{
    transcription().transcribeFile(runs.file(QStringLiteral("notes.txt")));
    ASSERT_EQ(
        transcription().fileTranscriptionError(), FileTranscriptionMessages::unsupportedFormat());
    showPageInBothAppearances(state(), MainPage::fileTranscription,
        QStringLiteral("file-transcription-page"), [](QWidget& widget) {
            auto* shown = qobject_cast<FileTranscriptionPage*>(&widget);
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->copyButton()->isEnabled());
            EXPECT_FALSE(shown->saveButton()->isEnabled());
            EXPECT_TRUE(shown->copyButton()->isVisible());
        });
}

TEST(FileDropSupportTest, ItemsBecomeUrls)
{
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/会議.m4a"));
    EXPECT_EQ(FileDropSupport::url(QVariant(file)), file);
    EXPECT_EQ(FileDropSupport::url(QVariant(file.toEncoded())), file);
    EXPECT_EQ(FileDropSupport::url(QVariant(QStringLiteral("file:///tmp/a.mp3"))),
        QUrl(QStringLiteral("file:///tmp/a.mp3")));
    EXPECT_EQ(FileDropSupport::url(QVariant()), std::nullopt);
    EXPECT_EQ(FileDropSupport::url(QVariant(42)), std::nullopt);

    QMimeData data;
    EXPECT_EQ(FileDropSupport::firstFileUrl(&data), std::nullopt);
    EXPECT_EQ(FileDropSupport::firstFileUrl(nullptr), std::nullopt);
    data.setUrls({QUrl(QStringLiteral("https://example.com/a.mp3"))});
    EXPECT_EQ(FileDropSupport::firstFileUrl(&data), std::nullopt);
    data.setUrls({QUrl(QStringLiteral("https://example.com/a.mp3")), file,
        QUrl::fromLocalFile(QStringLiteral("/tmp/b.mp3"))});
    EXPECT_EQ(FileDropSupport::firstFileUrl(&data), file);
}

} // namespace
