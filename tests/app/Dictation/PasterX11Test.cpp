// test-labels: x11
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"
#include "support/XtermProcess.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The paster as the application builds it, over the real clipboard and keystrokes,
// against a text field of another process on the test's X server.
class PasterOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_platform = createPlatformServices();
        ASSERT_TRUE(m_platform->keyEvents().isAvailable()) << "the test X server lacks XTEST";
        m_paster = std::make_unique<Paster>(std::make_unique<SystemPasteboard>(),
            std::make_unique<KeyEventPoster>(m_platform->keyEvents()));
    }

    std::optional<PasteResult> paste(const QString& text, bool restore)
    {
        // Shared, so that a report arriving after a failed wait writes nowhere harmful.
        auto result = std::make_shared<std::optional<PasteResult>>();
        m_paster->paste(text, restore, [result](PasteResult r) { *result = r; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 3000);
        return *result;
    }

    std::optional<QString> capture()
    {
        auto result = std::make_shared<std::optional<QString>>();
        m_paster->captureSelection([result](QString text) { *result = text; });
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 3000);
        return *result;
    }

    static std::string clipboardText()
    {
        auto text = SystemPasteboard().string();
        return text ? text->toStdString() : std::string("<no text>");
    }

    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<Paster> m_paster;
};

enum class Before { empty, text, image };

TEST_F(PasterOnX11, PastedTextArrivesInAnotherProgramAndTheClipboardEndsAsTheRuleSays)
{
    struct Case {
        const char* name;
        Before before;
        bool restore;
        const char* clipboardAfterRestore;
    };
    const Case cases[] = {
        {"without restore the pasted text stays", Before::text, false, "こんにちは、世界"},
        {"restore puts \"A\" back", Before::text, true, "A"},
        {"restore over an image keeps the pasted text", Before::image, true, "こんにちは、世界"},
        {"restore over an empty clipboard keeps the pasted text", Before::empty, true,
            "こんにちは、世界"},
    };
    const QString pasted = QStringLiteral("こんにちは、世界");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        if (c.before == Before::text)
            clipboard->setText(QStringLiteral("A"));
        else if (c.before == Before::image)
            clipboard->setImage(QImage(8, 8, QImage::Format_RGB32));
        PasteTargetProcess target;
        ASSERT_TRUE(target.startLineEdit());

        ASSERT_EQ(paste(pasted, c.restore), PasteResult::pasted);
        EXPECT_EQ(clipboardText(), pasted.toStdString()) << "restored too early";
        EXPECT_TRUE(target.waitForText(pasted)) << target.text().toStdString();

        // Once no restore is to come, the clipboard holds its final text.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_paster->restorePending(); }, 10000));
        EXPECT_EQ(clipboardText(), c.clipboardAfterRestore);
        EXPECT_FALSE(clipboard->mimeData()->hasImage());
        // The restored text must not have been pasted as well.
        EXPECT_EQ(target.finish(), pasted);
    }
}

TEST_F(PasterOnX11, CaptureReturnsTheSelectionOfAnotherProgram)
{
    struct Case {
        const char* name;
        const char* fieldText;
        bool selected;
        const char* result;
        const char* clipboardAfter;
    };
    const Case cases[] = {
        {"selected text", "選択されたテキスト", true, "選択されたテキスト", "選択されたテキスト"},
        {"nothing selected leaves the clipboard empty", "選択なし", false, "", "<no text>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("前のクリップボード"));
        PasteTargetProcess target;
        ASSERT_TRUE(target.startLineEdit(QString::fromUtf8(c.fieldText), c.selected));

        auto result = capture();

        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->toStdString(), c.result);
        EXPECT_EQ(clipboardText(), c.clipboardAfter);
        EXPECT_EQ(target.finish(), QString::fromUtf8(c.fieldText))
            << "the copy keystroke edited the field";
    }
}

TEST_F(PasterOnX11, PastesIntoATkEntry)
{
    PasteTargetProcess target;
    ASSERT_TRUE(target.startTkEntry());

    ASSERT_EQ(paste(QStringLiteral("こんにちは、世界"), false), PasteResult::pasted);

    EXPECT_TRUE(target.waitForText(QStringLiteral("こんにちは、世界")))
        << target.text().toStdString();
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST_F(PasterOnX11, PastesIntoATerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ready = dir.filePath(QStringLiteral("ready"));
    const QString typed = dir.filePath(QStringLiteral("typed.txt"));
    XtermProcess xterm;
    // Outside canonical mode cat receives the text without waiting for a Return.
    ASSERT_TRUE(
        xterm.start(QStringLiteral("stty -icanon; : > '%1'; exec cat > '%2'").arg(ready, typed)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(ready); }, 10000));
    const QString pasted = QStringLiteral("端末に音声入力した文章です。");

    ASSERT_EQ(paste(pasted, true), PasteResult::pasted);

    EXPECT_TRUE(QTest::qWaitFor([&] { return fileContents(typed) == pasted.toUtf8(); }, 10000))
        << fileContents(typed).toStdString();
    EXPECT_TRUE(xterm.isRunning());
}

TEST_F(PasterOnX11, CaptureInATerminalReadsItsSelectionAndInterruptsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QString shown = QStringLiteral("選択されたテキスト");
    XtermProcess xterm;
    // xterm answers the cursor position request only after it has taken in the text
    // before it, so once the answer is read the text is on its screen. Then the shell
    // becomes the sleep that a Control+C would end.
    ASSERT_TRUE(xterm.start(QStringLiteral("printf '%s' '%1'; stty -icanon -echo; "
                                           "printf '\\033[6n'; head -c 1 > /dev/null; "
                                           "echo $$ > '%2'; exec sleep 300")
                                .arg(shown, pidFile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileContents(pidFile).endsWith('\n'); }, 10000));
    const pid_t sleepPid = fileContents(pidFile).trimmed().toInt();
    ASSERT_GT(sleepPid, 0);
    auto* display = static_cast<Display*>(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    const Window ownerBefore = XGetSelectionOwner(display, XA_PRIMARY);
    xterm.selectFirstLine();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Window owner = XGetSelectionOwner(display, XA_PRIMARY);
            return owner != None && owner != ownerBefore;
        },
        10000));
    XCloseDisplay(display);

    auto result = capture();

    // A drag past the end of a line selects its line break too.
    const std::string selected = shown.toStdString() + "\n";
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toStdString(), selected);
    EXPECT_EQ(clipboardText(), selected);
    EXPECT_EQ(::kill(sleepPid, 0), 0) << "the program in the terminal was ended";
    EXPECT_EQ(fileContents(QStringLiteral("/proc/%1/comm").arg(sleepPid)), "sleep\n");
    EXPECT_TRUE(xterm.isRunning());
}

} // namespace
