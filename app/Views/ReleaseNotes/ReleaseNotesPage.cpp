#include "Views/ReleaseNotes/ReleaseNotesPage.h"

#include "Shell/ReleaseNotes/ReleaseNotesData.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// "最新" on the soft accent, 7 points beside and 2 points above and below the text.
class NewestBadge : public QWidget {
public:
    explicit NewestBadge(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("newestBadge"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(7, 2, 7, 2);
        layout->addWidget(MumoText::make(
            QStringLiteral("最新"), 12, this, &Color::mumoAccentText, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        MumoPainting::fillRounded(painter, rect(), Color::mumoAccentSoft.color(*this));
    }
};

MumoCard* noteCard(const ReleaseNote& note, bool newest, QWidget* parent)
{
    auto* card = new MumoCard(parent);
    card->setObjectName(QStringLiteral("releaseNote-") + note.version);
    QVBoxLayout* column = card->contentLayout();
    column->setSpacing(8);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    MumoText* title
        = MumoText::make(note.version + QStringLiteral("（") + note.date + QStringLiteral("）"), 13,
            card, nullptr, QFont::Bold);
    title->setObjectName(QStringLiteral("releaseNoteHeading"));
    heading->addWidget(title, 0, Qt::AlignVCenter);
    if (newest)
        heading->addWidget(new NewestBadge(card), 0, Qt::AlignVCenter);
    heading->addStretch();
    column->addLayout(heading);

    for (const QString& item : note.items) {
        MumoText* line = MumoText::make(QStringLiteral("・") + item, 13, card);
        line->setObjectName(QStringLiteral("releaseNoteItem"));
        // Long lines take as many lines as they need; nothing is cut.
        line->setWrapping(true);
        column->addWidget(line);
    }
    return card;
}

} // namespace

ReleaseNotesPage::ReleaseNotesPage(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 20);
    column->setSpacing(12);
    MumoText* title
        = MumoText::make(QStringLiteral("リリースノート"), 20, this, nullptr, QFont::Bold);
    title->setObjectName(QStringLiteral("pageTitle"));
    column->addWidget(title);
    const QList<ReleaseNote>& notes = ReleaseNotesData::all();
    for (qsizetype position = 0; position < notes.size(); ++position)
        column->addWidget(noteCard(notes[position], position == 0, this));
    column->addStretch();
}

} // namespace vocapel
