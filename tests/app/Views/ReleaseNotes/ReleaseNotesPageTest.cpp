#include "Views/ReleaseNotes/ReleaseNotesPage.h"

#include "Shell/ReleaseNotes/ReleaseNotesData.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Text/MumoText.h"
#include "support/AppStateRig.h"
#include "support/PageInMainWindow.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QList<MumoCard*> cards(const QWidget& page)
{
    return page.findChildren<MumoCard*>(Qt::FindDirectChildrenOnly);
}

QStringList texts(const QWidget& card, const QString& name)
{
    QStringList result;
    for (const MumoText* text : card.findChildren<MumoText*>(name))
        result.append(text->text());
    return result;
}

// One card per release in table order: its heading, "最新" on the first only, its lines.
void expectTheTable(const QWidget& page)
{
    const QList<ReleaseNote>& notes = ReleaseNotesData::all();
    const QList<MumoCard*> shown = cards(page);
    ASSERT_EQ(shown.size(), notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(notes[i].version.toStdString());
        EXPECT_EQ(texts(*shown[i], "releaseNoteHeading"),
            QStringList{notes[i].version + "（" + notes[i].date + "）"});
        QStringList lines;
        for (const QString& item : notes[i].items)
            lines.append("・" + item);
        EXPECT_EQ(texts(*shown[i], "releaseNoteItem"), lines);
        QWidget* badge = shown[i]->findChild<QWidget*>("newestBadge");
        EXPECT_EQ(badge != nullptr, i == 0);
        if (badge) {
            EXPECT_TRUE(badge->isVisible());
        }
    }
}

} // namespace

TEST(ReleaseNotesPage, EveryReleaseNewestFirstAndLongLinesWrap)
{
    // Narrow and scrolled, as the main window holds its pages.
    QScrollArea scroller;
    scroller.setWidgetResizable(true);
    auto* shownPage = new ReleaseNotesPage;
    scroller.setWidget(shownPage);
    scroller.resize(420, 600);
    scroller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroller));
    const ReleaseNotesPage& page = *shownPage;
    const QList<MumoText*> titles = page.findChildren<MumoText*>("pageTitle");
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0]->text(), "リリースノート");
    EXPECT_TRUE(titles[0]->font().bold());
    expectTheTable(page);

    // The longest line takes as many lines as it needs inside its card.
    MumoText* longest = nullptr;
    for (MumoText* item : page.findChildren<MumoText*>("releaseNoteItem")) {
        if (!longest || item->text().size() > longest->text().size())
            longest = item;
    }
    ASSERT_NE(longest, nullptr);
    const int oneLine = QFontMetrics(longest->font()).height();
    EXPECT_GT(longest->height(), oneLine * 3 / 2) << longest->text().toStdString();
    EXPECT_GE(longest->height(), longest->heightForWidth(longest->width()));
    QWidget* card = longest->parentWidget();
    EXPECT_LE(longest->geometry().right(), card->width() - 14);
    EXPECT_EQ(longest->drawnLines(), QStringList{longest->text()}) << "nothing cut";
}

TEST(ReleaseNotesPage, ShownInTheMainWindowInBothAppearances)
{
    AppStateRig rig;
    rig.makeQuiet();
    showPageInBothAppearances(
        rig.state(), MainPage::releaseNotes, "release-notes-page", [](QWidget& shown) {
            ASSERT_NE(qobject_cast<ReleaseNotesPage*>(&shown), nullptr);
            expectTheTable(shown);
        });
}
