#include "Shell/Launcher/Launcher.h"

#include "State/AppState.h"

#include "Storage/DataStore.h"

#include "support/LauncherRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The default layout's cards: a dictation card, an address card and a phrase card.
class LauncherTextEdits : public ::testing::Test {
protected:
    LauncherTextEdits()
    {
        LauncherLayout layout = LauncherLayout::defaultLayout();
        layout.cards[1].kind = LauncherCardKind::url;
        layout.cards[1].params = LauncherCardParams();
        layout.cards[1].params->url = QStringLiteral("https://example.com");
        layout.cards[2].kind = LauncherCardKind::phrase;
        layout.cards[2].params = LauncherCardParams();
        layout.cards[2].params->text = QStringLiteral("定型文");
        layout.cards[2].params->action = LauncherPhraseAction::copy;
        store->layout = LauncherLayout::normalized(layout).layout;
        launcher.loadLauncherLayout();
    }

    const LauncherCard& card(qsizetype index) const
    {
        return launcher.launcherLayout().cards[index];
    }
    QString id(qsizetype index) const { return card(index).id; }

    LauncherRig bench;
    std::shared_ptr<HeldLayout> store = bench.store;
    Launcher& launcher = *bench.launcher;
};

TEST_F(LauncherTextEdits, KeystrokesAreAppliedAndStoredOnceAfterThePause)
{
    QSignalSpy published(&launcher, &Launcher::launcherLayoutChanged);
    const QString stored = card(0).label;
    for (const char* typed : {"録", "録音", "録音開始"}) {
        EXPECT_EQ(launcher.scheduleLauncherTextEdit(
                      LauncherTextEdit::label(id(0), QString::fromUtf8(typed))),
            std::nullopt);
        bench.timers.advance(0.2);
    }
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(card(0).label, stored) << "the layout keeps the stored text while typing";

    bench.timers.advance(0.299);
    EXPECT_EQ(store->saves, 0);
    bench.timers.advance(0.001);

    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(card(0).label, QStringLiteral("録音開始"));
    EXPECT_EQ(store->layout, launcher.launcherLayout());
    EXPECT_EQ(bench.timers.pending(), 0);
}

TEST_F(LauncherTextEdits, EditsOfSeveralFieldsAreStoredTogether)
{
    launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(id(1), QStringLiteral("社内")));
    launcher.scheduleLauncherTextEdit(
        LauncherTextEdit::url(id(1), QStringLiteral("https://intra.example/wiki")));
    launcher.scheduleLauncherTextEdit(
        LauncherTextEdit::phraseText(id(2), QStringLiteral("よろしくお願いします")));

    bench.timers.advance(0.5);

    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(card(1).label, QStringLiteral("社内"));
    EXPECT_EQ(card(1).params->url, QStringLiteral("https://intra.example/wiki"));
    EXPECT_EQ(card(2).params->text, QStringLiteral("よろしくお願いします"));
}

TEST_F(LauncherTextEdits, ARefusedTextDropsTheFieldsPendingOneAndKeepsTheStoredValue)
{
    struct Case {
        const char* name;
        LauncherTextEdit accepted;
        LauncherTextEdit refused;
    };
    const Case cases[] = {
        {"address", LauncherTextEdit::url(id(1), QStringLiteral("https://example.org")),
            LauncherTextEdit::url(id(1), QStringLiteral("example.org"))},
        {"phrase", LauncherTextEdit::phraseText(id(2), QStringLiteral("新しい文")),
            LauncherTextEdit::phraseText(id(2), QStringLiteral(" \n\u3000"))},
    };
    const LauncherLayout stored = launcher.launcherLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launcher.scheduleLauncherTextEdit(c.accepted), std::nullopt);
        const std::optional<QString> message = launcher.scheduleLauncherTextEdit(c.refused);

        EXPECT_EQ(message, c.refused.validationMessage());
        EXPECT_TRUE(message.has_value());
        EXPECT_EQ(bench.timers.pending(), 0) << "nothing is left to apply";
        bench.timers.advance(1);
        EXPECT_EQ(store->saves, 0);
        EXPECT_EQ(launcher.launcherLayout(), stored);
    }
}

// The refused address outlives the editor page, never the card: it is neither applied nor
// stored, and other edits leave it alone.
TEST_F(LauncherTextEdits, ARefusedAddressIsHeldUntilCorrectedClearedOrItsCardChanges)
{
    using Addresses = Launcher::RefusedAddresses;
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const auto persistChanged = [this](const std::function<void(LauncherLayout&)>& change) {
        LauncherLayout layout = launcher.launcherLayout();
        change(layout);
        launcher.persistLauncherLayout(layout);
    };
    const Case cases[] = {
        {"corrected",
            [&] {
                launcher.scheduleLauncherTextEdit(
                    LauncherTextEdit::url(id(1), QStringLiteral("https://example.org")));
            }},
        {"cleared", [&] { launcher.scheduleLauncherTextEdit(LauncherTextEdit::url(id(1), {})); }},
        {"kind changed",
            [&] {
                persistChanged([](LauncherLayout& l) { l.cards[1].kind = LauncherCardKind::edit; });
            }},
        {"kind chosen again", [&] { launcher.dropRefusedLauncherAddress(id(1)); }},
        {"deleted", [&] { persistChanged([](LauncherLayout& l) { l.cards.removeAt(1); }); }},
    };
    const LauncherLayout stored = launcher.launcherLayout();
    const QString cardID = id(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(&launcher, &Launcher::refusedLauncherAddressesChanged);
        launcher.scheduleLauncherTextEdit(LauncherTextEdit::url(cardID, QStringLiteral("exa")));
        launcher.scheduleLauncherTextEdit(
            LauncherTextEdit::url(cardID, QStringLiteral("example.org")));
        launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(cardID, QStringLiteral("社内")));
        launcher.flushLauncherTextEdits();
        persistChanged([](LauncherLayout& l) { l.cards[0].color = LauncherCardColor::green; });
        EXPECT_EQ(launcher.refusedLauncherAddresses(),
            Addresses({{cardID, QStringLiteral("example.org")}}));
        EXPECT_EQ(changed.size(), 2);
        EXPECT_EQ(store->layout.cards[1].params->url, QStringLiteral("https://example.com"));

        c.end();
        EXPECT_EQ(launcher.refusedLauncherAddresses(), Addresses());
        EXPECT_EQ(changed.size(), 3);
        launcher.persistLauncherLayout(stored);
    }
}

TEST_F(LauncherTextEdits, ARefusedTextRestartsThePauseOfTheOthers)
{
    launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(id(1), QStringLiteral("社内")));
    bench.timers.advance(0.4);
    EXPECT_TRUE(
        launcher.scheduleLauncherTextEdit(LauncherTextEdit::url(id(1), QStringLiteral("ftp:/x")))
            .has_value());

    bench.timers.advance(0.499);
    EXPECT_EQ(store->saves, 0);
    bench.timers.advance(0.001);

    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(card(1).label, QStringLiteral("社内"));
    EXPECT_EQ(card(1).params->url, QStringLiteral("https://example.com"));
}

TEST_F(LauncherTextEdits, AFlushAppliesAtOnceAndOnlyWhenSomethingWaits)
{
    store->failure = QStringLiteral("ディスクがいっぱいです");
    launcher.persistLauncherLayout(launcher.launcherLayout());
    const int saves = store->saves;

    launcher.flushLauncherTextEdits();
    EXPECT_EQ(store->saves, saves) << "nothing pending, nothing stored";
    EXPECT_TRUE(launcher.launcherSaveError().has_value()) << "and the old failure still shows";

    store->failure.reset();
    launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(id(0), QStringLiteral("話す")));
    launcher.flushLauncherTextEdits();
    EXPECT_EQ(store->saves, saves + 1);
    EXPECT_EQ(card(0).label, QStringLiteral("話す"));
    EXPECT_EQ(bench.timers.pending(), 0);
    bench.timers.advance(1);
    EXPECT_EQ(store->saves, saves + 1) << "the wait was cancelled";
}

TEST_F(LauncherTextEdits, PersistingPublishesOnlyAChangeButAlwaysStores)
{
    QSignalSpy published(&launcher, &Launcher::launcherLayoutChanged);

    launcher.persistLauncherLayout(launcher.launcherLayout());
    EXPECT_EQ(published.size(), 0);
    EXPECT_EQ(store->saves, 1);

    LauncherLayout unrepaired = launcher.launcherLayout();
    unrepaired.columns = 9;
    unrepaired.cards[0].id = QStringLiteral("not an id");
    launcher.persistLauncherLayout(unrepaired);

    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(
        launcher.launcherLayout(), LauncherLayout::normalized(launcher.launcherLayout()).layout);
    EXPECT_EQ(launcher.launcherLayout().columns, 6);
    EXPECT_NE(launcher.launcherLayout().cards[0].id, QStringLiteral("not an id"));
    EXPECT_EQ(store->layout, launcher.launcherLayout());
}

TEST_F(LauncherTextEdits, AFailureToStoreShowsUntilAStoreSucceeds)
{
    QSignalSpy errors(&launcher, &Launcher::launcherSaveErrorChanged);
    store->failure = QStringLiteral("ディスクがいっぱいです");
    LauncherLayout changed = launcher.launcherLayout();
    changed.rows = 3;

    launcher.persistLauncherLayout(changed);
    launcher.persistLauncherLayout(changed);

    EXPECT_EQ(launcher.launcherSaveError(),
        QStringLiteral("保存できませんでした: ディスクがいっぱいです"));
    EXPECT_EQ(errors.size(), 1) << "the same text is not set twice";
    EXPECT_EQ(launcher.launcherLayout().rows, 3) << "the launcher shows what could not be stored";
    EXPECT_EQ(store->layout.rows, 2);

    store->failure.reset();
    launcher.persistLauncherLayout(launcher.launcherLayout());

    EXPECT_EQ(launcher.launcherSaveError(), std::nullopt);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(store->layout.rows, 3);
}

// Without a store of its own the state keeps the layout in the data directory.
TEST(LauncherTextEditsInTheState, TheLayoutIsStoredInTheDataDirectory)
{
    AppStateRig rig;
    ManualTimers timers{rig.clock};
    rig.timer = [&](std::chrono::milliseconds delay, std::function<void()> fire) {
        return timers.start(delay, std::move(fire));
    };
    Launcher& launcher = rig.makeQuiet().launcher();
    const QString cardID = launcher.launcherLayout().cards[0].id;

    launcher.scheduleLauncherTextEdit(LauncherTextEdit::label(cardID, QStringLiteral("話す")));
    timers.advance(0.5);

    EXPECT_EQ(rig.store->loadLauncher().cards[0].label, QStringLiteral("話す"));
}

TEST(LauncherTextEditsInTheState, AStoreGivenToTheStateKeepsTheLayoutInstead)
{
    AppStateRig rig;
    auto held = std::make_shared<HeldLayout>();
    held->layout.rows = 4;
    rig.launcherStore = held;
    Launcher& launcher = rig.makeQuiet().launcher();
    EXPECT_EQ(launcher.launcherLayout().rows, 4);

    LauncherLayout changed = launcher.launcherLayout();
    changed.rows = 5;
    launcher.persistLauncherLayout(changed);

    EXPECT_EQ(held->layout.rows, 5);
    EXPECT_FALSE(QFile::exists(rig.store->filePath(QStringLiteral("launcher.json"))));
}

} // namespace
