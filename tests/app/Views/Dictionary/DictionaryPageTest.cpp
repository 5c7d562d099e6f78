#include "Views/Dictionary/DictionaryPage.h"

#include "History/History.h"
#include "Shell/Shell.h"
#include "Shell/UnsavedInput.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Dictionary/DictionaryTableModel.h"
#include "Views/Kit/Panels/MumoTable.h"
#include "support/AppStateRig.h"
#include "support/PageInMainWindow.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

DictionaryEntry entry(const QString& surface, const QString& reading, const QStringList& wrongs)
{
    return DictionaryEntry{DictionaryEntry::newID(), surface, reading, wrongs};
}

QStringList surfaces(const QList<DictionaryEntry>& entries)
{
    QStringList result;
    for (const DictionaryEntry& e : entries)
        result.append(e.surface);
    return result;
}

class DictionaryPageTest : public ::testing::Test {
protected:
    DictionaryPageTest()
    {
        rig.makeQuiet();
        rig.store->saveDictionary({entry(QStringLiteral("議事録"), QStringLiteral("ぎじろく"),
                                       {QStringLiteral("ぎじろく")}),
            entry(QStringLiteral("iPhone"), QStringLiteral("あいふぉん"),
                {QStringLiteral("アイフォン"), QStringLiteral("アイホン")}),
            entry(QStringLiteral("議事録"), QString(), {QStringLiteral("議事六")})});
        QObject::connect(&state().shell(), &Shell::errorNoticeRequested, &state(),
            [this](const QString& text) { errors.append(text); });
    }

    AppState& state() { return rig.state(); }

    void showPage()
    {
        page = std::make_unique<DictionaryPage>(state());
        page->resize(720, 560);
        page->show();
    }

    QTableView& view() { return *page->table()->view(); }
    void clickRow(int row)
    {
        const QRect cell = view().visualRect(page->model()->index(row, 1));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool highlighted(int row)
    {
        return page->model()->index(row, 0).data(MumoTableRole::highlighted).toBool();
    }
    QStringList editor() const
    {
        return {page->surfaceField()->text(), page->readingField()->text(),
            page->wrongsField()->text()};
    }
    void type(const QString& surface, const QString& reading, const QString& wrongs)
    {
        page->surfaceField()->setText(surface);
        page->readingField()->setText(reading);
        page->wrongsField()->setText(wrongs);
    }
    bool surfaceFocusedSoon()
    {
        return QTest::qWaitFor([&] { return page->focusWidget() == page->surfaceField(); }, 5000);
    }

    AppStateRig rig;
    QStringList errors;
    std::unique_ptr<DictionaryPage> page;
};

TEST_F(DictionaryPageTest, AppearingShowsTheStoredDictionaryAndFocusesTheWrittenForm)
{
    // The state still holds what it read at launch, before the file was written; the page
    // reads the file again.
    showPage();

    ASSERT_EQ(page->model()->rowCount(), 3);
    EXPECT_EQ(page->model()->index(1, 0).data().toString(), QStringLiteral("iPhone"));
    EXPECT_EQ(page->model()->index(1, 1).data().toString(), QStringLiteral("あいふぉん"));
    EXPECT_EQ(page->model()->index(1, 2).data().toString(), QStringLiteral("アイフォン|アイホン"));
    EXPECT_EQ(surfaces(state().history().dictionary()),
        (QStringList{
            QStringLiteral("議事録"), QStringLiteral("iPhone"), QStringLiteral("議事録")}));
    EXPECT_EQ(page->surfaceField()->placeholderText(), QStringLiteral("例: iPhone"));
    EXPECT_EQ(page->wrongsField()->placeholderText(),
        QStringLiteral("例: アイフォン|アイホン（|区切り・空欄可）"));
    EXPECT_TRUE(surfaceFocusedSoon());
}

TEST_F(DictionaryPageTest, ClickingARowEditsItAndSavingMovesItToTheEnd)
{
    showPage();
    clickRow(1);
    EXPECT_EQ(page->selectedSurface(), QStringLiteral("iPhone"));
    EXPECT_EQ(editor(),
        (QStringList{QStringLiteral("iPhone"), QStringLiteral("あいふぉん"),
            QStringLiteral("アイフォン|アイホン")}));
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(0));

    page->readingField()->setText(QStringLiteral("あいふぉーん"));
    page->wrongsField()->setFocus();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);

    const QList<DictionaryEntry> stored = rig.store->loadDictionary();
    EXPECT_EQ(surfaces(stored),
        (QStringList{
            QStringLiteral("議事録"), QStringLiteral("議事録"), QStringLiteral("iPhone")}));
    EXPECT_EQ(stored.last().reading, QStringLiteral("あいふぉーん"));
    ASSERT_EQ(page->model()->rowCount(), 3);
    EXPECT_EQ(page->model()->index(2, 1).data().toString(), QStringLiteral("あいふぉーん"));
    EXPECT_EQ(editor(), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(page->selectedSurface(), std::nullopt);
    EXPECT_FALSE(highlighted(2));
    EXPECT_TRUE(surfaceFocusedSoon());
}

TEST_F(DictionaryPageTest, ARefusedSaveKeepsTheEditor)
{
    showPage();
    struct Case {
        const char* name;
        QString surface;
        bool notice;
    };
    for (const Case& c :
        {Case{"blank", QStringLiteral("  "), false}, Case{"comma", QStringLiteral("A,B"), true}}) {
        SCOPED_TRACE(c.name);
        errors.clear();
        type(c.surface, QStringLiteral("よみ"), QStringLiteral("ごにん"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        EXPECT_EQ(
            editor(), (QStringList{c.surface, QStringLiteral("よみ"), QStringLiteral("ごにん")}));
        EXPECT_EQ(errors.size(), c.notice ? 1 : 0);
        EXPECT_EQ(rig.store->loadDictionary().size(), 3);
    }
}

// The quit question names the editor while it holds text other than what it was given: an
// entry typed and not added, or a chosen entry changed and not saved.
TEST_F(DictionaryPageTest, TheShellKnowsWhileTheEditorHoldsTextNotSaved)
{
    showPage();
    const auto typed = [this] {
        return state().shell().unsavedInputs().contains(UnsavedInput::dictionaryEntry);
    };
    EXPECT_FALSE(typed());
    QTest::keyClicks(page->surfaceField(), QStringLiteral("Voca,pel"));
    EXPECT_TRUE(typed());
    // A refused save keeps the text, and so the question.
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_EQ(editor()[0], QStringLiteral("Voca,pel"));
    EXPECT_TRUE(typed());
    page->surfaceField()->setText(QStringLiteral("Vocapel"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_EQ(rig.store->loadDictionary().size(), 4);
    EXPECT_FALSE(typed());

    // A chosen entry is given to the editor: only a change of it counts.
    clickRow(1);
    EXPECT_FALSE(typed());
    page->wrongsField()->setText(QStringLiteral("アイフォン"));
    EXPECT_TRUE(typed());
    page->wrongsField()->setText(QStringLiteral("アイフォン|アイホン"));
    EXPECT_FALSE(typed());
    page->wrongsField()->setText(QStringLiteral("アイフォン"));
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(typed());
}

TEST_F(DictionaryPageTest, DeleteRemovesTheSelectedSurfaceOnlyAndAlwaysClears)
{
    showPage();
    // Nothing selected: what is typed is not deleted, only cleared.
    type(QStringLiteral("iPhone"), QString(), QString());
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(rig.store->loadDictionary().size(), 3);
    EXPECT_EQ(editor(), (QStringList{QString(), QString(), QString()}));

    // Two entries with one written form: selecting either highlights both; both go.
    clickRow(2);
    EXPECT_TRUE(highlighted(0));
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(1));
    page->surfaceField()->setText(QStringLiteral("iPhone"));
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(surfaces(rig.store->loadDictionary()), QStringList{QStringLiteral("iPhone")});
    EXPECT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(editor(), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(page->selectedSurface(), std::nullopt);
}

TEST_F(DictionaryPageTest, AFocusRequestWhileShownPutsTheCursorIntoTheWrittenForm)
{
    showPage();
    ASSERT_TRUE(surfaceFocusedSoon());
    page->wrongsField()->setFocus();
    ASSERT_EQ(page->focusWidget(), page->wrongsField());

    state().shell().showDictionaryPage();
    // Not at once: the field takes the focus after the delay.
    EXPECT_EQ(page->focusWidget(), page->wrongsField());
    EXPECT_TRUE(surfaceFocusedSoon());
}

TEST_F(DictionaryPageTest, LooksRightInLightAndDark)
{
    showPageInBothAppearances(
        state(), MainPage::dictionary, QStringLiteral("dictionary-page"), [](QWidget& widget) {
            auto* shown = qobject_cast<DictionaryPage*>(&widget);
            ASSERT_NE(shown, nullptr);
            QTableView* table = shown->table()->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 3; }, 5000));
            shown->selectRow(1);
            // The snapshot shows the written-form field with the focus the page gives it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown->surfaceField()->hasFocus(); }, 5000));
            // Every row is whole inside the table.
            for (int row = 0; row < 3; ++row) {
                EXPECT_TRUE(table->viewport()->rect().contains(
                    table->visualRect(table->model()->index(row, 2))));
            }
        });
}

} // namespace
