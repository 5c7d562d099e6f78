#include "Shell/Launcher/Launcher.h"

#include "Dictation/DictationSession.h"
#include "Keys/APIKeys.h"
#include "Shell/Shell.h"
#include "Shell/SystemWorkspaceOpener.h"
#include "State/AppState.h"

#include "Shell/MainPage.h"
#include "Storage/DataStore.h"

#include "support/ImmutableDirectory.h"
#include "support/LauncherRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using ::testing::_;
using ::testing::Eq;
using ::testing::Return;

LauncherCard cardOf(LauncherCardKind kind, std::optional<LauncherCardParams> params = std::nullopt,
    const QString& label = QString())
{
    LauncherCard card;
    card.id = QStringLiteral("66666666-6666-4666-8666-666666666666");
    card.kind = kind;
    card.label = label;
    card.params = std::move(params);
    return card;
}

LauncherCardParams slotParams(qint64 slot)
{
    LauncherCardParams params;
    params.slot = slot;
    return params;
}

LauncherCardParams urlParams(const QString& url)
{
    LauncherCardParams params;
    params.url = url;
    return params;
}

LauncherCardParams phraseParams(const QString& text, LauncherPhraseAction action)
{
    LauncherCardParams params;
    params.text = text;
    params.action = action;
    return params;
}

LauncherCardParams pathParams(const QString& path)
{
    LauncherCardParams params;
    params.path = path;
    return params;
}

// An open launcher that records how it was asked to close.
class LauncherCards : public ::testing::Test {
protected:
    LauncherCards()
    {
        QObject::connect(&launcher, &Launcher::launcherCloseRequested, &launcher,
            [this](bool reactivate) { closes.append(reactivate); });
        launcher.openLauncher();
        bench.newLog();
    }

    DictationSession& dictation() { return bench.state.dictation(); }

    LauncherRig bench;
    Launcher& launcher = *bench.launcher;
    QList<bool> closes;
};

// ---- Recordings ----

TEST(LauncherRecordingCards, CloseThenToggleTheirRecordingAfterTheirPause)
{
    struct Case {
        const char* name;
        LauncherCard card;
        std::optional<RecordingMode> records;
    };
    const Case cases[] = {
        {"dictate", cardOf(LauncherCardKind::dictate), RecordingMode::dictate()},
        {"edit", cardOf(LauncherCardKind::edit), RecordingMode::edit()},
        {"custom without params: slot 1", cardOf(LauncherCardKind::custom),
            RecordingMode::custom(0)},
        {"custom with params but no slot", cardOf(LauncherCardKind::custom, LauncherCardParams()),
            RecordingMode::custom(0)},
        {"custom slot 3", cardOf(LauncherCardKind::custom, slotParams(3)),
            RecordingMode::custom(2)},
        {"custom slot 5", cardOf(LauncherCardKind::custom, slotParams(5)),
            RecordingMode::custom(4)},
        {"custom slot 7", cardOf(LauncherCardKind::custom, slotParams(7)), std::nullopt},
        {"custom slot 0", cardOf(LauncherCardKind::custom, slotParams(0)), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherRig bench;
        ON_CALL(*bench.rig.paster, captureSelection(_)).WillByDefault([](auto done) {
            QTimer::singleShot(0, [done] { done(QStringLiteral("選択した文")); });
        });
        DictationSession& dictation = bench.state.dictation();
        Launcher& launcher = *bench.launcher;
        QSignalSpy closes(&launcher, &Launcher::launcherCloseRequested);
        launcher.openLauncher();

        launcher.runLauncherCard(c.card);

        ASSERT_EQ(closes.size(), 1);
        EXPECT_TRUE(closes.at(0).at(0).toBool()) << "the previous application comes back";
        bench.timers.advance(0.049);
        EXPECT_FALSE(dictation.isRecordingOrStarting());
        bench.timers.advance(0.001);
        if (c.records) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return dictation.phase().is<AppPhase::Recording>(); }, 5000));
            const AppPhase::Recording* recording = dictation.phase().getIf<AppPhase::Recording>();
            ASSERT_NE(recording, nullptr);
            EXPECT_EQ(recording->mode, *c.records);
        } else {
            EXPECT_FALSE(dictation.isRecordingOrStarting());
            EXPECT_EQ(bench.rig.recorder->startsEntered(), 0);
        }
        EXPECT_EQ(bench.timers.pending(), 0);
    }
}

TEST(LauncherRecordingCards, WithoutItsKeyACardShowsWhyAndRecordsNothing)
{
    LauncherRig bench;
    bench.rig.geminiKey.reset();
    bench.state.keys().refreshAPIKeyStatus();
    bench.launcher->openLauncher();

    bench.launcher->runLauncherCard(cardOf(LauncherCardKind::dictate));
    bench.timers.advance(0.05);

    EXPECT_TRUE(bench.state.dictation().phase().is<AppPhase::Error>());
    EXPECT_FALSE(bench.state.dictation().isRecordingOrStarting());
    EXPECT_EQ(bench.rig.recorder->startsEntered(), 0);
}

TEST(LauncherRecordingCards, AStepDueAfterTheLauncherIsGoneIsSkipped)
{
    LauncherRig bench;
    bench.launcher->openLauncher();
    bench.launcher->runLauncherCard(cardOf(LauncherCardKind::dictate));

    bench.launcher.reset();
    bench.timers.advance(0.05);

    EXPECT_FALSE(bench.state.dictation().isRecordingOrStarting());
}

// ---- Every run ----

TEST_F(LauncherCards, EveryRunLogsTheKindAndTheStoredLabel)
{
    struct Case {
        LauncherCard card;
        QString line;
    };
    const Case cases[] = {
        {cardOf(LauncherCardKind::filePage, std::nullopt,
             QStringLiteral("とても長い名前のファイル文字起こし")),
            QStringLiteral("launcher: run filePage とても長い名前のファイル文字起こし")},
        {cardOf(LauncherCardKind::filePage), QStringLiteral("launcher: run filePage ")},
        {cardOf(LauncherCardKind::unknownKind(QStringLiteral("timer")), std::nullopt,
             QStringLiteral("3分")),
            QStringLiteral("launcher: run timer 3分")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        launcher.openLauncher();
        bench.newLog();
        launcher.runLauncherCard(c.card);
        const QStringList lines = bench.newLog();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), c.line);
    }
}

TEST_F(LauncherCards, AnUnknownKindOnlyLogsItsRunAndStaysOpen)
{
    launcher.runLauncherCard(cardOf(LauncherCardKind::unknownKind(QStringLiteral("timer"))));

    EXPECT_TRUE(launcher.isLauncherVisible());
    EXPECT_TRUE(closes.isEmpty());
    EXPECT_EQ(bench.timers.pending(), 0);
    EXPECT_EQ(bench.newLog(), QStringList{QStringLiteral("launcher: run timer ")});
}

// ---- Pages and screenshots ----

TEST_F(LauncherCards, TheFilePageCardBringsTheMainWindowWithTheFileTranscriptionPage)
{
    QSignalSpy mainWindow(&bench.state.shell(), &Shell::mainWindowRequested);

    launcher.runLauncherCard(cardOf(LauncherCardKind::filePage));

    EXPECT_EQ(closes, QList<bool>{false}) << "the main window comes forward, not the previous";
    EXPECT_EQ(bench.state.shell().selectedPage(), MainPage::fileTranscription);
    EXPECT_EQ(mainWindow.size(), 1);
}

TEST_F(LauncherCards, TheScreenshotCardClosesAndStartsAfterItsPause)
{
    launcher.runLauncherCard(cardOf(LauncherCardKind::screenshot));

    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_EQ(bench.timers.pending(), 1);
    bench.timers.advance(0.1);
    EXPECT_EQ(bench.timers.pending(), 0);
}

// ---- Addresses ----

TEST_F(LauncherCards, AnAddressCardOpensOnlyAWebAddress)
{
    struct Case {
        const char* name;
        std::optional<LauncherCardParams> params;
        std::optional<QUrl> opens;
        QString logged;
    };
    const Case cases[] = {
        {"https", urlParams("https://example.com/a?b=1"), QUrl("https://example.com/a?b=1"), {}},
        {"scheme in capitals", urlParams("HTTPS://example.com"), QUrl("https://example.com"), {}},
        {"http", urlParams("http://localhost:8080"), QUrl("http://localhost:8080"), {}},
        {"ftp", urlParams("ftp://example.com"), std::nullopt, "ftp://example.com"},
        {"mailto", urlParams("mailto:a@example.com"), std::nullopt, "mailto:a@example.com"},
        {"no scheme", urlParams("example.com"), std::nullopt, "example.com"},
        {"a space", urlParams("https://exa mple.com"), std::nullopt, "https://exa mple.com"},
        {"empty", urlParams(""), std::nullopt, ""},
        {"no params", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::Mock::VerifyAndClearExpectations(bench.workspace.get());
        bench.state.dictation().enterPhase(AppPhase::idle());
        launcher.openLauncher();
        bench.newLog();
        closes.clear();
        if (c.opens)
            EXPECT_CALL(*bench.workspace, open(Eq(*c.opens))).WillOnce(Return(false));
        else
            EXPECT_CALL(*bench.workspace, open(_)).Times(0);

        launcher.runLauncherCard(cardOf(LauncherCardKind::url, c.params));

        EXPECT_EQ(closes, QList<bool>{true});
        const QStringList lines = bench.newLog();
        if (c.opens) {
            EXPECT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
            EXPECT_TRUE(bench.state.dictation().phase().is<AppPhase::Idle>());
        } else {
            EXPECT_TRUE(lines.contains(QStringLiteral("launcher: invalid URL ") + c.logged))
                << lines.join('\n').toStdString();
            EXPECT_EQ(
                bench.state.dictation().statusText(), QStringLiteral("⚠ URL が正しくありません"));
            EXPECT_TRUE(bench.state.dictation().phase().is<AppPhase::Error>());
        }
    }
}

// ---- Applications ----

TEST_F(LauncherCards, AnApplicationCardOpensWhatExistsAtItsPath)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("エディタ; rm -rf"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        std::optional<LauncherCardParams> params;
        bool opens;
        QString logged;
    };
    const Case cases[] = {
        {"a file", pathParams(program), true, {}},
        {"a folder", pathParams(dir.path()), true, {}},
        {"nothing there", pathParams(dir.filePath("none.desktop")), false,
            dir.filePath("none.desktop")},
        {"an empty path", pathParams(""), false, ""},
        {"no params", std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::Mock::VerifyAndClearExpectations(bench.workspace.get());
        bench.state.dictation().enterPhase(AppPhase::idle());
        launcher.openLauncher();
        bench.newLog();
        closes.clear();
        if (c.opens)
            EXPECT_CALL(
                *bench.workspace, openApplication(Eq(QUrl::fromLocalFile(*c.params->path))));
        else
            EXPECT_CALL(*bench.workspace, openApplication(_)).Times(0);

        launcher.runLauncherCard(cardOf(LauncherCardKind::app, c.params));

        EXPECT_EQ(closes, QList<bool>{false}) << "the opened application takes the focus";
        if (!c.opens) {
            EXPECT_TRUE(
                bench.newLog().contains(QStringLiteral("launcher: app not found ") + c.logged));
            EXPECT_EQ(
                bench.state.dictation().statusText(), QStringLiteral("⚠ アプリが見つかりません"));
        }
    }
}

// The application chooser of this desktop picks desktop entries: the card starts the entry's
// program, not the entry file itself.
TEST(LauncherApplicationCard, StartsTheProgramOfADesktopEntry)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString entryPath = dir.filePath(QStringLiteral("マーカー 書き込み.desktop"));
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Marker\nExec=touch %1\n")
                    .arg(marker)
                    .toUtf8());
    entry.close();
    AppStateRig rig;
    rig.workspaceService = std::make_shared<SystemWorkspaceOpener>();
    Launcher& launcher = rig.makeQuiet().launcher();
    launcher.openLauncher();

    launcher.runLauncherCard(cardOf(LauncherCardKind::app, pathParams(entryPath)));

    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));
}

// ---- Phrases ----

TEST_F(LauncherCards, ACopiedPhraseShowsItsCheckMarkThenClosesAfterItsPause)
{
    struct Case {
        const char* name;
        std::optional<LauncherCardParams> params;
        QString copied;
    };
    const Case cases[] = {
        {"copy",
            phraseParams(QStringLiteral("お世話になっております。"), LauncherPhraseAction::copy),
            QStringLiteral("お世話になっております。")},
        {"no action",
            [] {
                LauncherCardParams params;
                params.text = QStringLiteral("定型文");
                return params;
            }(),
            QStringLiteral("定型文")},
        {"no params", std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.openLauncher();
        closes.clear();
        const LauncherCard card = cardOf(LauncherCardKind::phrase, c.params);
        EXPECT_CALL(*bench.paster, copy(c.copied));
        EXPECT_CALL(*bench.paster, paste(_, _, _)).Times(0);

        launcher.runLauncherCard(card);

        EXPECT_TRUE(launcher.isLauncherVisible());
        EXPECT_EQ(launcher.launcherCompletedCardID(), card.id);
        bench.timers.advance(0.299);
        EXPECT_TRUE(launcher.isLauncherVisible());
        bench.timers.advance(0.001);
        EXPECT_FALSE(launcher.isLauncherVisible());
        EXPECT_EQ(closes, QList<bool>{true});
        ::testing::Mock::VerifyAndClearExpectations(bench.paster.get());
    }
}

TEST_F(LauncherCards, AClosePendingFromACopyLeavesALauncherOpenedAgainOpen)
{
    launcher.runLauncherCard(cardOf(LauncherCardKind::phrase));
    // Escape within the pause, then the launcher key again.
    launcher.closeLauncher(true);
    launcher.openLauncher();

    bench.timers.advance(0.3);

    EXPECT_TRUE(launcher.isLauncherVisible());
    EXPECT_EQ(closes, QList<bool>{true});
}

TEST_F(LauncherCards, APastedPhraseGoesAfterTheLauncherClosedAndWarnsWhenOnlyCopied)
{
    struct Case {
        const char* name;
        LauncherPhraseAction action;
        bool restoresClipboard;
        PasteResult result;
    };
    const Case cases[] = {
        {"paste", LauncherPhraseAction::paste, true, PasteResult::pasted},
        {"copy and paste", LauncherPhraseAction::copyAndPaste, false, PasteResult::pasted},
        {"paste without permission", LauncherPhraseAction::paste, true, PasteResult::copiedOnly},
        {"copy and paste without permission", LauncherPhraseAction::copyAndPaste, false,
            PasteResult::copiedOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench.state.dictation().enterPhase(AppPhase::idle());
        launcher.openLauncher();
        closes.clear();
        bool answered = false;
        EXPECT_CALL(*bench.paster, copy(_)).Times(0);
        EXPECT_CALL(*bench.paster, paste(_, _, _)).Times(0);

        launcher.runLauncherCard(cardOf(LauncherCardKind::phrase,
            phraseParams(QStringLiteral("よろしくお願いします"), c.action)));

        EXPECT_EQ(closes, QList<bool>{true});
        bench.timers.advance(0.099);
        ::testing::Mock::VerifyAndClearExpectations(bench.paster.get());
        EXPECT_CALL(
            *bench.paster, paste(QStringLiteral("よろしくお願いします"), c.restoresClipboard, _))
            .WillOnce([&](const QString&, bool, std::function<void(PasteResult)> done) {
                // Answered from the event loop, as the paste service does.
                QTimer::singleShot(0, &launcher, [&, done] {
                    done(c.result);
                    answered = true;
                });
            });
        bench.timers.advance(0.001);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        if (c.result == PasteResult::copiedOnly) {
            EXPECT_EQ(bench.state.dictation().statusText(),
                QStringLiteral("⚠ 許可が無いため貼り付けできません（コピー済み）"));
            EXPECT_TRUE(bench.state.dictation().phase().is<AppPhase::Error>());
        } else {
            EXPECT_TRUE(bench.state.dictation().phase().is<AppPhase::Idle>());
        }
        ::testing::Mock::VerifyAndClearExpectations(bench.paster.get());
    }
}

// ---- The remembered origin ----

TEST(LauncherOrigin, IsRememberedOnlyWhenAskedForAndThePanelLiesWellOnAScreen)
{
    // The 3 by 2 panel is 432 by 280 points.
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF second(1920, 0, 1280, 800);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        QString position;
        std::optional<StoredBarOrigin> saved;
        QPointF origin;
        QList<QRectF> screens;
        bool saves;
    };
    const Case cases[] = {
        {"screen center", "screen_center", std::nullopt, {100, 100}, {screen}, false},
        {"another position text", "Remember", std::nullopt, {100, 100}, {screen}, false},
        {"nothing saved yet", "remember", std::nullopt, {100, 100}, {screen}, true},
        {"within half a point", "remember", StoredBarOrigin{100, 100}, {100.4, 99.6}, {screen},
            false},
        {"half a point away", "remember", StoredBarOrigin{100, 100}, {100, 100.5}, {screen}, true},
        {"a saved origin that is not finite", "remember", StoredBarOrigin{nan, 0}, {100, 100},
            {screen}, true},
        {"90 points on the screen", "remember", std::nullopt, {1830, 100}, {screen}, false},
        {"100 points on the screen", "remember", std::nullopt, {1820, 100}, {screen}, true},
        {"25 points high on the screen", "remember", std::nullopt, {100, 1055}, {screen}, false},
        {"26 points high on the screen", "remember", std::nullopt, {100, 1054}, {screen}, true},
        {"on the second screen only", "remember", std::nullopt, {2000, 100}, {screen, second},
            true},
        {"on no screen", "remember", std::nullopt, {5000, 100}, {screen, second}, false},
        {"no screens", "remember", std::nullopt, {100, 100}, {}, false},
        {"an origin that is not finite", "remember", std::nullopt, {nan, 100}, {screen}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherRig bench(AppStateRig::configWith([&](AppConfig& config) {
            config.launcherPosition = c.position;
            config.launcherOrigin = c.saved;
        }));
        // The configuration as the file holds it: only the launcher's save may change it.
        bench.rig.store->saveConfig(bench.state.config());
        const AppConfig before = bench.state.config();
        const AppConfig stored = bench.rig.store->loadConfig();

        bench.launcher->saveLauncherOriginIfNeeded(c.origin, c.screens);

        if (c.saves) {
            const std::optional<StoredBarOrigin> origin
                = StoredBarOrigin{c.origin.x(), c.origin.y()};
            EXPECT_EQ(bench.state.config().launcherOrigin, origin);
            EXPECT_EQ(bench.rig.store->loadConfig().launcherOrigin, origin);
        } else {
            EXPECT_EQ(bench.state.config(), before);
            EXPECT_EQ(bench.rig.store->loadConfig(), stored);
        }
    }
}

TEST(LauncherOrigin, AFailedSaveIsLoggedAndKeepsTheOldOrigin)
{
    LauncherRig bench(AppStateRig::configWith(
        [](AppConfig& config) { config.launcherPosition = QStringLiteral("remember"); }));
    const AppConfig before = bench.state.config();
    ImmutableDirectory frozen(bench.rig.dir.path());
    if (!frozen.active())
        GTEST_SKIP() << "the file system cannot make the folder immutable";

    bench.launcher->saveLauncherOriginIfNeeded({100, 100}, {QRectF(0, 0, 1920, 1080)});

    EXPECT_EQ(bench.state.config(), before);
    const QStringList lines = bench.newLog();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("launcher position save FAILED: ")))
        << lines.first().toStdString();
}

} // namespace
