#include "Dictation/Paster.h"

#include "fakes/FakeKeyEventPoster.h"
#include "fakes/FakePasteboard.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

enum class Before { empty, text, image };

// A paster over fakes that share one log.
class PasterRig {
public:
    PasterRig()
    {
        auto pasteboardOwned = std::make_unique<FakePasteboard>(log);
        auto keysOwned = std::make_unique<FakeKeyEventPoster>(log);
        pasteboard = pasteboardOwned.get();
        keys = keysOwned.get();
        paster = std::make_unique<Paster>(std::move(pasteboardOwned), std::move(keysOwned), delays);
    }

    // Waits until the log holds `count` events of `kind` (say, two "clear"); false when
    // they never come.
    bool waitForEvents(const QString& kind, qsizetype count)
    {
        return QTest::qWaitFor([&] { return log.events().count(kind) >= count; }, 10000);
    }

    // For checks that nothing more happens: waits until any restore would have been due,
    // ending early when the log changes, so a wrong event is caught.
    void settle()
    {
        const QStringList before = log.events();
        (void)QTest::qWaitFor([&] { return log.events() != before; },
            int((delays.paste + delays.restore).count()) + 100);
    }

    void hold(Before before, const QString& text = QStringLiteral("A"))
    {
        if (before == Before::text)
            pasteboard->holdText(text);
        else if (before == Before::image)
            pasteboard->holdImage();
    }

    std::optional<PasteResult> pasteAndWait(const QString& text, bool restore)
    {
        // Shared, so that a report arriving after a failed wait writes nowhere harmful.
        auto result = std::make_shared<std::optional<PasteResult>>();
        paster->paste(text, restore, [this, result](PasteResult r) {
            *result = r;
            log.add(QStringLiteral("done"));
        });
        EXPECT_FALSE(result->has_value()) << "reported before paste() returned";
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 2000);
        return *result;
    }

    std::optional<QString> captureAndWait()
    {
        auto result = std::make_shared<std::optional<QString>>();
        paster->captureSelection([this, result](QString text) {
            *result = text;
            log.add(QStringLiteral("done"));
        });
        EXPECT_FALSE(result->has_value()) << "reported before captureSelection() returned";
        (void)QTest::qWaitFor([&] { return result->has_value(); }, 2000);
        return *result;
    }

    std::string clipboard() const
    {
        auto text = pasteboard->string();
        return text ? text->toStdString() : std::string("<no text>");
    }
    std::string events() const { return log.events().join(QStringLiteral(" | ")).toStdString(); }

    // Short, so that waiting out a restore that must not happen costs little.
    const Paster::Delays delays{std::chrono::milliseconds(20), std::chrono::milliseconds(60),
        std::chrono::milliseconds(250)};
    PasteEventLog log;
    FakePasteboard* pasteboard = nullptr;
    FakeKeyEventPoster* keys = nullptr;
    std::unique_ptr<Paster> paster;
};

TEST(Paster, PasteResultKeystrokeAndFinalClipboard)
{
    struct Case {
        const char* name;
        Before before;
        bool restore;
        bool trusted;
        PasteResult result;
        bool keystroke;
        const char* clipboardAtDone;
        const char* clipboardAfterRestore;
    };
    const Case cases[] = {
        {"restore puts the earlier text back", Before::text, true, true, PasteResult::pasted, true,
            "新しい文", "A"},
        {"restore over an image keeps the pasted text", Before::image, true, true,
            PasteResult::pasted, true, "新しい文", "新しい文"},
        {"restore over an empty clipboard keeps the pasted text", Before::empty, true, true,
            PasteResult::pasted, true, "新しい文", "新しい文"},
        {"without restore the pasted text stays", Before::text, false, true, PasteResult::pasted,
            true, "新しい文", "新しい文"},
        {"untrusted: copied only, text stays although restore is on", Before::text, true, false,
            PasteResult::copiedOnly, false, "新しい文", "新しい文"},
        {"untrusted without restore", Before::empty, false, false, PasteResult::copiedOnly, false,
            "新しい文", "新しい文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasterRig rig;
        rig.hold(c.before);
        rig.keys->trusted = c.trusted;

        auto result = rig.pasteAndWait(QStringLiteral("新しい文"), c.restore);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(rig.clipboard(), c.clipboardAtDone);
        const bool restores = c.clipboardAfterRestore != std::string_view(c.clipboardAtDone);
        EXPECT_EQ(rig.paster->restorePending(), restores);
        if (restores)
            EXPECT_TRUE(rig.waitForEvents(QStringLiteral("clear"), 2)) << rig.events();
        rig.settle();
        EXPECT_EQ(rig.log.events().contains(QStringLiteral("paste")), c.keystroke) << rig.events();
        EXPECT_EQ(rig.clipboard(), c.clipboardAfterRestore);
        EXPECT_FALSE(rig.paster->restorePending());
        EXPECT_FALSE(rig.pasteboard->holdsImage());
    }
}

TEST(Paster, PasteWaitsBeforeTheKeystrokeAndRestoresAfterReporting)
{
    PasterRig rig;
    rig.hold(Before::text, QStringLiteral("前の文"));

    auto result = rig.pasteAndWait(QStringLiteral("貼る文"), true);
    EXPECT_TRUE(rig.waitForEvents(QStringLiteral("set:前の文"), 1)) << rig.events();
    rig.settle();

    ASSERT_EQ(result, PasteResult::pasted);
    EXPECT_EQ(rig.events(), "clear | set:貼る文 | paste | done | clear | set:前の文");
    // Precise timers never fire early, so these lower bounds hold on a loaded machine too.
    const auto& log = rig.log;
    EXPECT_GE(log.timeOf("paste") - log.timeOf("set:貼る文"), rig.delays.paste.count());
    EXPECT_GE(log.timeOf("set:前の文") - log.timeOf("paste"), rig.delays.restore.count());
}

TEST(Paster, TwoRestoringPastesInQuickSuccessionEndWithTheFirstPastedText)
{
    PasterRig rig;
    rig.hold(Before::text, QStringLiteral("最初の内容"));

    ASSERT_EQ(rig.pasteAndWait(QStringLiteral("一つ目"), true), PasteResult::pasted);
    ASSERT_EQ(rig.pasteAndWait(QStringLiteral("二つ目"), true), PasteResult::pasted);
    // Two pastes and two restores each clear the clipboard once.
    EXPECT_TRUE(rig.waitForEvents(QStringLiteral("clear"), 4)) << rig.events();
    rig.settle();

    // The second paste saved the first one's text, and the restores run in order.
    EXPECT_EQ(rig.clipboard(), "一つ目");
}

TEST(Paster, CaptureClearsPostsCopyAndReadsAfterTheWait)
{
    struct Case {
        const char* name;
        const char* selection; // what the focused application copies; null: nothing selected
        int copyAfterMs; // when it copies, after the keystroke
        bool trusted;
        const char* result;
        const char* clipboardAfter;
    };
    const Case cases[] = {
        {"selected text", "選択した文", 0, true, "選択した文", "選択した文"},
        {"nothing selected leaves the clipboard empty", nullptr, 0, true, "", "<no text>"},
        {"an application copying too late gives the empty text", "遅い", 400, true, "",
            "<no text>"},
        {"no trust check before the copy keystroke", "選択", 0, false, "選択", "選択"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasterRig rig;
        rig.hold(Before::text, QStringLiteral("前のクリップボード"));
        rig.keys->trusted = c.trusted;
        if (c.selection) {
            QString selection = QString::fromUtf8(c.selection);
            FakePasteboard* pasteboard = rig.pasteboard;
            QObject* alive = rig.paster.get();
            rig.keys->onCopy = [=, delay = c.copyAfterMs] {
                auto answer = [=] { pasteboard->holdText(selection); };
                if (delay == 0)
                    answer();
                else
                    QTimer::singleShot(delay, alive, answer);
            };
        }

        auto result = rig.captureAndWait();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->toStdString(), c.result);
        EXPECT_EQ(rig.clipboard(), c.clipboardAfter);
        EXPECT_EQ(rig.events(), "clear | copy | done");
        EXPECT_GE(rig.log.timeOf("done") - rig.log.timeOf("copy"), rig.delays.capture.count());
    }
}

TEST(Paster, CopyReplacesTheClipboardAtOnceWithoutKeystroke)
{
    PasterRig rig;
    rig.hold(Before::image);

    rig.paster->copy(QStringLiteral("コピーする文"));

    EXPECT_EQ(rig.clipboard(), "コピーする文");
    EXPECT_FALSE(rig.pasteboard->holdsImage());
    rig.settle();
    EXPECT_EQ(rig.events(), "clear | set:コピーする文");
}

} // namespace
