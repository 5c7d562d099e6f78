#include "Views/History/HistoryPage.h"

#include "History/History.h"
#include "Shell/Shell.h"
#include "Shell/UnsavedInput.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Transcription/Retranscription.h"
#include "Views/History/HistoryTableModel.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/MainWindow/MainWindow.h"
#include "support/AppStateRig.h"
#include "support/Mocks.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"
#include "support/TestAudio.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::Return;

namespace {

QString timestamp(int second)
{
    return QStringLiteral("2026-03-01 10:%1:%2")
        .arg(second / 60, 2, 10, QLatin1Char('0'))
        .arg(second % 60, 2, 10, QLatin1Char('0'));
}

class HistoryPageTest : public ::testing::Test {
protected:
    HistoryPageTest()
    {
        rig.makeQuiet();
        QObject::connect(&state().shell(), &Shell::infoNoticeRequested, &state(),
            [this](const QString& text) { infos.append(text); });
    }

    AppState& state() { return rig.state(); }
    Retranscription& retranscription() { return rig.state().retranscription(); }

    // A stored record; `keptAudio`: with a recording file that exists.
    HistoryRecord add(int second, const QString& text, bool keptAudio = false, double dur = 3)
    {
        HistoryRecord record;
        record.ts = timestamp(second);
        record.dur = dur;
        record.text = text;
        if (keptAudio) {
            record.audio = QStringLiteral("rec-%1.m4a").arg(second);
            QDir(rig.store->directory()).mkpath(QStringLiteral("recordings"));
            QFile file(recordingPath(*record.audio));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("m4a");
        }
        rig.store->addHistory(record);
        return record;
    }
    HistoryRecord addFailed(int second, const std::optional<QString>& error)
    {
        HistoryRecord record;
        record.ts = timestamp(second);
        record.text = QStringLiteral("残っていた本文");
        record.failed = true;
        record.error = error;
        record.audio = QStringLiteral("gone-%1.m4a").arg(second);
        rig.store->addHistory(record);
        return record;
    }
    QString recordingPath(const QString& name) const
    {
        return QDir(rig.store->directory()).filePath(QStringLiteral("recordings/") + name);
    }

    // `recordReveals`: the page's reveals are only recorded, else they go to the state's
    // workspace.
    void showPage(bool recordReveals = true)
    {
        page = std::make_unique<HistoryPage>(state());
        if (recordReveals)
            page->revealFile = [this](const QUrl& url) { revealed.append(url); };
        page->resize(820, 620);
        page->show();
    }

    QTableView& view() { return *page->table()->view(); }
    HistoryTableModel& model() { return *page->model(); }
    QString cell(int row, int column) { return model().index(row, column).data().toString(); }
    QPoint rowPoint(int row) { return view().visualRect(model().index(row, 3)).center(); }
    void clickRow(int row)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, rowPoint(row));
    }
    // As the window system delivers one: a click, then the second press as a double click.
    void doubleClickRow(int row)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, rowPoint(row));
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, rowPoint(row));
    }
    QString box() const { return page->correctionBox()->toPlainText(); }
    bool usable(QAbstractButton* button) const { return button->isEnabled(); }

    AppStateRig rig;
    QStringList infos;
    QList<QUrl> revealed;
    std::unique_ptr<HistoryPage> page;
};

TEST_F(HistoryPageTest, RowsShowTheNewestFirstOnOneCutLine)
{
    QString longText;
    for (int i = 0; i < 7; ++i)
        longText += QStringLiteral("一二三四五六七八九\n");
    add(1, QStringLiteral("最初の記録"), true, 2.5);
    add(2, longText, false, 3.5);
    addFailed(3, QStringLiteral("通信に失敗しました"));
    addFailed(4, std::nullopt);
    showPage();

    ASSERT_EQ(model().rowCount(), 4);
    struct Row {
        QString ts, seconds, kept, content;
        bool warning;
    };
    const QList<Row> rows{
        {timestamp(4), QStringLiteral("0"), QStringLiteral("なし"), QStringLiteral("【失敗】"),
            true},
        {timestamp(3), QStringLiteral("0"), QStringLiteral("なし"),
            QStringLiteral("【失敗】通信に失敗しました"), true},
        // Line feeds as spaces, cut to 60 characters and marked as cut; whole seconds
        // rounded as printf does.
        {timestamp(2), QStringLiteral("4"), QStringLiteral("なし"),
            QString(longText).replace(u'\n', u' ').left(60) + QStringLiteral("…"), false},
        {timestamp(1), QStringLiteral("2"), QStringLiteral("あり"), QStringLiteral("最初の記録"),
            false},
    };
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), rows[row].ts);
        EXPECT_EQ(cell(row, 1), rows[row].seconds);
        EXPECT_EQ(cell(row, 2), rows[row].kept);
        EXPECT_EQ(cell(row, 3), rows[row].content);
        const QVariant color = model().index(row, 3).data(MumoTableRole::colorToken);
        EXPECT_EQ(color == MumoTable::colorTokenValue(Color::mumoWarningText), rows[row].warning);
    }
    EXPECT_EQ(model().index(3, 2).data(MumoTableRole::colorToken),
        MumoTable::colorTokenValue(Color::mumoAccentText));
    EXPECT_EQ(model().index(2, 2).data(MumoTableRole::colorToken),
        MumoTable::colorTokenValue(Color::mumoSub));
}

TEST_F(HistoryPageTest, ButtonsFollowTheSelectedRecord)
{
    add(1, QStringLiteral("録音のある記録"), true);
    add(2, QStringLiteral("録音のない記録"));
    addFailed(3, QStringLiteral("時間切れ"));
    showPage();

    struct Step {
        const char* name;
        int row; // -1: nothing selected
        QString box;
        bool copyAndLearn;
        bool recordingButtons;
    };
    for (const Step& step : {Step{"nothing", -1, QString(), false, false},
             Step{"failed", 0, QStringLiteral("時間切れ"), false, false},
             Step{"noAudio", 1, QStringLiteral("録音のない記録"), true, false},
             Step{"keptAudio", 2, QStringLiteral("録音のある記録"), true, true}}) {
        SCOPED_TRACE(step.name);
        if (step.row >= 0)
            clickRow(step.row);
        EXPECT_EQ(box(), step.box);
        EXPECT_EQ(usable(page->copyButton()), step.copyAndLearn);
        EXPECT_EQ(usable(page->learnButton()), step.copyAndLearn);
        EXPECT_EQ(page->retranscribeButton()->isVisible(), step.recordingButtons);
        EXPECT_EQ(page->revealButton()->isVisible(), step.recordingButtons);
        if (step.row >= 0) {
            EXPECT_TRUE(model().index(step.row, 0).data(MumoTableRole::highlighted).toBool());
        }
    }

    // The selected record is being transcribed again: its button says so and waits.
    const HistoryRecord kept = *page->selected();
    EXPECT_EQ(usable(page->retranscribeButton()), retranscription().canRetranscribe(kept));
    // Answered with the same text and the recording kept, the record stays as it is.
    AppConfig config = state().config();
    config.audioRetention = QStringLiteral("all");
    state().setConfig(config);
    rig.gemini->setDefault([] { return QStringLiteral("録音のある記録"); });
    rig.gemini->hold();
    retranscription().performRetranscription(kept, RetranscriptionDelivery::copy, false);
    ASSERT_EQ(retranscription().retranscribingHistoryTimestamp(), kept.ts);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->retranscribeButton()->text() == QStringLiteral("再文字起こし中…"); }));
    EXPECT_FALSE(usable(page->retranscribeButton()));
    rig.gemini->open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !retranscription().retranscribingHistoryTimestamp(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->retranscribeButton()->text() == QStringLiteral("再文字起こし"); }));
    ASSERT_TRUE(rig.waitForJobs());
    QCoreApplication::processEvents();
    EXPECT_EQ(usable(page->retranscribeButton()), retranscription().canRetranscribe(kept));
}

TEST_F(HistoryPageTest, RetranscribeCopiesTheNewTextAndWaitsMeanwhile)
{
    HistoryRecord record;
    record.ts = timestamp(1);
    record.dur = 2.5;
    record.failed = true;
    record.error = QStringLiteral("⚠ 通信に失敗しました");
    record.audio = QStringLiteral("rec-1.wav");
    QDir(rig.store->directory()).mkpath(QStringLiteral("recordings"));
    QFile file(recordingPath(*record.audio));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toneWav(16000, 1, 2.5));
    file.close();
    rig.store->addHistory(record);
    QStringList copied;
    ON_CALL(*rig.paster, copy(_)).WillByDefault([&](const QString& text) { copied.append(text); });
    rig.gemini->setDefault([] { return QStringLiteral("新しい文章です"); });
    rig.gemini->hold();
    // Recordings are kept after a success too, so the buttons stay.
    AppConfig config = state().config();
    config.audioRetention = QStringLiteral("all");
    state().setConfig(config);
    showPage();
    clickRow(0);
    ASSERT_TRUE(usable(page->retranscribeButton()));

    QTest::mouseClick(page->retranscribeButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->retranscribeButton()->text() == QStringLiteral("再文字起こし中…"); }));
    EXPECT_FALSE(usable(page->retranscribeButton()));

    rig.gemini->open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !retranscription().retranscribingHistoryTimestamp(); }, 10000));
    EXPECT_EQ(copied, QStringList{QStringLiteral("新しい文章です")});
    // The record now holds the text: the box and the buttons follow it.
    EXPECT_EQ(box(), QStringLiteral("新しい文章です"));
    EXPECT_TRUE(usable(page->copyButton()));
    // Free again once the state has settled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return usable(page->retranscribeButton()); }, 10000));
    EXPECT_EQ(page->retranscribeButton()->text(), QStringLiteral("再文字起こし"));
}

TEST_F(HistoryPageTest, DoubleClickCopiesASuccessfulRecordAndSelectsIt)
{
    add(1, QStringLiteral("コピーされる本文"));
    addFailed(2, QStringLiteral("失敗の理由"));
    showPage();

    EXPECT_CALL(*rig.paster, copy(QStringLiteral("コピーされる本文"))).Times(2);
    doubleClickRow(1);
    ASSERT_TRUE(page->selected().has_value());
    EXPECT_EQ(page->selected()->ts, timestamp(1));
    EXPECT_EQ(box(), QStringLiteral("コピーされる本文"));
    QTest::mouseClick(page->copyButton(), Qt::LeftButton);

    // A failed record is selected but never copied.
    doubleClickRow(0);
    ASSERT_TRUE(page->selected().has_value());
    EXPECT_EQ(page->selected()->ts, timestamp(2));
    EXPECT_EQ(box(), QStringLiteral("失敗の理由"));
}

TEST_F(HistoryPageTest, TheBoxFollowsTheSelectedRecordOnlyWhereThatRecordChanges)
{
    add(1, QStringLiteral("元の本文"));
    add(2, QStringLiteral("別の記録"));
    showPage();
    clickRow(1);
    page->correctionBox()->setPlainText(QStringLiteral("書きかけの修正"));

    // A new dictation arrives and another record changes: the unsaved edit stays.
    add(3, QStringLiteral("新しい記録"));
    rig.store->updateHistory(timestamp(2), QStringLiteral("別の記録の修正"));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(box(), QStringLiteral("書きかけの修正"));
    EXPECT_TRUE(model().index(2, 0).data(MumoTableRole::highlighted).toBool());

    // The record itself changes (its retranscription, say): the box takes its new text.
    rig.store->updateHistory(timestamp(1), QStringLiteral("再文字起こしの本文"));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(box(), QStringLiteral("再文字起こしの本文"));

    // The record leaves the file (its oldest line) and the list: the box stays, the buttons
    // no longer act on it.
    page->correctionBox()->setPlainText(QStringLiteral("書きかけの修正"));
    QFile file(rig.store->filePath(QStringLiteral("history.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray lines = file.readAll();
    file.resize(0);
    file.write(lines.mid(lines.indexOf('\n') + 1));
    file.close();
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(box(), QStringLiteral("書きかけの修正"));
    EXPECT_FALSE(usable(page->copyButton()));
    EXPECT_FALSE(usable(page->learnButton()));
}

// The quit question names the box while it holds an edit of its record: typed, and not yet
// learned, put back, or replaced by the record's own new text.
TEST_F(HistoryPageTest, TheShellKnowsWhileTheBoxHoldsAnEditOfItsRecord)
{
    add(1, QStringLiteral("きょうの会議は十時からです"));
    add(2, QStringLiteral("別の記録"));
    showPage();
    const auto edited = [this] {
        return state().shell().unsavedInputs().contains(UnsavedInput::historyCorrection);
    };
    clickRow(1);
    EXPECT_FALSE(edited());

    QTest::keyClicks(page->correctionBox(), QStringLiteral("!!"));
    EXPECT_TRUE(edited());
    // Another record arriving leaves the edit, and so the question, alone.
    add(3, QStringLiteral("新しい記録"));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(edited());
    // Typed back to the record's text: nothing to lose.
    page->correctionBox()->setPlainText(QStringLiteral("きょうの会議は十時からです"));
    EXPECT_FALSE(edited());

    // Learned: the record takes the text.
    page->correctionBox()->setPlainText(QStringLiteral("今日の会議は十時からです"));
    ASSERT_TRUE(edited());
    QTest::mouseClick(page->learnButton(), Qt::LeftButton);
    rig.alerts->answerAll();
    EXPECT_FALSE(edited());

    // Another row chosen: the box shows that record.
    page->correctionBox()->setPlainText(QStringLiteral("書きかけ"));
    clickRow(0);
    EXPECT_FALSE(edited());
}

TEST_F(HistoryPageTest, LearningStoresTheEditedBoxText)
{
    add(1, QStringLiteral("きょうの会議は十時からです"));
    showPage();
    clickRow(0);
    page->correctionBox()->setPlainText(QStringLiteral("今日の会議は十時からです\n"));

    // Every question is answered "いいえ" (the script is empty).
    QTest::mouseClick(page->learnButton(), Qt::LeftButton);
    rig.alerts->answerAll();

    EXPECT_EQ(rig.store->loadHistory(DataStore::historyLimit).constFirst().text,
        QStringLiteral("今日の会議は十時からです"));
    EXPECT_EQ(box(), QStringLiteral("今日の会議は十時からです"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("今日の会議は十時からです"));
    EXPECT_EQ(infos, QStringList{QStringLiteral("修正を保存しました")});
}

TEST_F(HistoryPageTest, APendingRecordIsSelectedAndScrolledToOnceItIsLoaded)
{
    for (int second = 1; second <= 40; ++second)
        add(second, QStringLiteral("記録%1").arg(second));
    state().history().setPendingHistorySelectionID(timestamp(50));
    showPage();
    // Not in the list yet: still pending, nothing selected.
    EXPECT_EQ(state().history().pendingHistorySelectionID(), timestamp(50));
    EXPECT_FALSE(page->selected().has_value());

    add(50, QStringLiteral("あとから届いた記録"));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(state().history().pendingHistorySelectionID(), std::nullopt);
    EXPECT_EQ(page->selected()->ts, timestamp(50));
    EXPECT_EQ(box(), QStringLiteral("あとから届いた記録"));

    // A request for the oldest record scrolls the table down to it.
    state().history().setPendingHistorySelectionID(timestamp(1));
    EXPECT_EQ(state().history().pendingHistorySelectionID(), std::nullopt);
    const QRect oldest = view().visualRect(model().index(model().rowCount() - 1, 0));
    EXPECT_TRUE(view().viewport()->rect().intersects(oldest));
    EXPECT_EQ(box(), QStringLiteral("記録1"));
}

TEST_F(HistoryPageTest, RevealShowsTheRecordingFileWhileItExists)
{
    add(1, QStringLiteral("録音つき"), true);
    showPage();
    clickRow(0);
    ASSERT_TRUE(page->revealButton()->isVisible());

    QTest::mouseClick(page->revealButton(), Qt::LeftButton);
    ASSERT_EQ(revealed.size(), 1);
    EXPECT_EQ(revealed.first(), QUrl::fromLocalFile(recordingPath(QStringLiteral("rec-1.m4a"))));

    // Gone since the page was drawn: nothing happens.
    QFile::remove(recordingPath(QStringLiteral("rec-1.m4a")));
    QTest::mouseClick(page->revealButton(), Qt::LeftButton);
    EXPECT_EQ(revealed.size(), 1);
}

TEST_F(HistoryPageTest, ARecordingNothingOnTheDesktopCanShowGivesANoticeWithItsPath)
{
    add(1, QStringLiteral("録音つき"), true);
    showPage(false);
    clickRow(0);
    auto& workspace = dynamic_cast<MockWorkspaceOpening&>(state().workspace());
    const QString file = recordingPath(QStringLiteral("rec-1.m4a"));
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());

    EXPECT_CALL(workspace, open(folder)).WillOnce(Return(false));
    QTest::mouseClick(page->revealButton(), Qt::LeftButton);
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0], HistoryPage::revealFailedNotice(QUrl::fromLocalFile(file)));
    EXPECT_TRUE(infos[0].contains(QDir::toNativeSeparators(file)));

    // Something took it: no notice.
    EXPECT_CALL(workspace, open(folder)).WillOnce(Return(true));
    QTest::mouseClick(page->revealButton(), Qt::LeftButton);
    EXPECT_EQ(infos.size(), 1);
}

// The page draws whether a recording is kept from what the state published with the
// history, not from the file system: a file gone since shows once the state reads the
// history again.
TEST_F(HistoryPageTest, AGoneRecordingShowsOnceTheStateReadsTheHistoryAgain)
{
    add(1, QStringLiteral("録音つき"), true);
    const HistoryRecord newer = add(2, QStringLiteral("新しい記録"));
    showPage();
    clickRow(1);
    ASSERT_EQ(cell(1, 2), QStringLiteral("あり"));
    ASSERT_TRUE(page->revealButton()->isVisible());

    QFile::remove(recordingPath(QStringLiteral("rec-1.m4a")));
    // A change that read nothing again (a retranscription rewriting the newer record in
    // place): the page keeps what was published.
    HistoryRecord rewritten = newer;
    rewritten.text = QStringLiteral("書き直した記録");
    state().history().publishReplacedHistory(rig.store->replaceHistory(rewritten));
    ASSERT_EQ(model().rowCount(), 2);
    ASSERT_EQ(cell(0, 3), QStringLiteral("書き直した記録"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("あり"));
    EXPECT_TRUE(page->revealButton()->isVisible());

    state().history().refreshHistory();
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(cell(1, 2), QStringLiteral("なし"));
    EXPECT_EQ(model().index(1, 2).data(MumoTableRole::colorToken),
        MumoTable::colorTokenValue(Color::mumoSub));
    EXPECT_EQ(page->selected()->ts, timestamp(1));
    EXPECT_FALSE(page->revealButton()->isVisible());
    EXPECT_FALSE(page->retranscribeButton()->isVisible());
}

TEST_F(HistoryPageTest, LooksRightInLightAndDark)
{
    add(1, QStringLiteral("おはようございます。今日の予定を確認します。"), true, 4.2);
    add(2,
        QStringLiteral(
            "議事録: 第3四半期の売上は前年同期比で12%増加しました。\n次回の会議は来週の"
            "水曜日、午後2時から本社の大会議室で行います。資料は前日までに共有してください。"),
        false, 18.6);
    addFailed(3, QStringLiteral("Gemini APIの利用上限に達しました"));
    add(4, QStringLiteral("東京特許許可局"), true, 1.4);
    showPageInBothAppearances(
        state(), MainPage::history, QStringLiteral("history-page"), [](QWidget& widget) {
            auto* shown = qobject_cast<HistoryPage*>(&widget);
            ASSERT_NE(shown, nullptr);
            QTableView* table = shown->table()->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 4; }, 5000));
            shown->selectRow(0);
            // The long record wraps onto more lines instead of being cut at the edge.
            EXPECT_GT(table->rowHeight(2), table->rowHeight(0));
            // Whole time stamps.
            const QFontMetrics metrics(table->font());
            EXPECT_LE(metrics.horizontalAdvance(timestamp(1)) + 8, table->columnWidth(0));
            EXPECT_TRUE(shown->revealButton()->isVisible());
        });
}

TEST_F(HistoryPageTest, APendingRecordIsScrolledToWhenThePageOpensInTheWindow)
{
    for (int second = 1; second <= 40; ++second)
        add(second, QStringLiteral("記録%1").arg(second));
    state().shell().selectPage(MainPage::home);
    MainWindow window(state());
    window.resize(MainWindow::minimumWidth, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // As the failure panel's history action does: the oldest record, at the bottom.
    state().history().setPendingHistorySelectionID(timestamp(1));
    state().shell().selectPage(MainPage::history);
    auto* shown = qobject_cast<HistoryPage*>(window.page());
    ASSERT_NE(shown, nullptr);
    // The page selects the record once it has appeared.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !state().history().pendingHistorySelectionID(); }, 5000));
    ASSERT_TRUE(shown->selected().has_value());
    EXPECT_EQ(shown->selected()->ts, timestamp(1));
    QTableView* table = shown->table()->view();
    const QModelIndex oldest = table->model()->index(table->model()->rowCount() - 1, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return table->viewport()->rect().contains(table->visualRect(oldest)); }, 5000));
}

} // namespace
