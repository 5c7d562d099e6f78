#include "Views/Home/UsageEstimateCard.h"

#include "Views/Home/GoogleAIStudioUsageLink.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/FlowRow.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/Kit/Text/TextWrapping.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace vocapel {

namespace {

QProgressBar* makeBar(const UsageBarContent& bar, QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    // QProgressBar counts in int; the totals here are a few requests a day.
    const auto clamp = [](qint64 value) {
        return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
    };
    const int total = clamp(UsageEstimateCard::barTotal(bar.limit));
    progress->setRange(0, total);
    progress->setValue(std::min(clamp(bar.value), total));
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    QPalette palette = progress->palette();
    palette.setColor(QPalette::Highlight, Color::mumoAccent.color(*parent));
    progress->setPalette(palette);
    return progress;
}

} // namespace

UsageEstimateCard::UsageEstimateCard(const UsageCardContent& content, QWidget* parent)
    : MumoCard(parent)
{
    setObjectName(QStringLiteral("usageEstimateCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    contentLayout()->setSpacing(7);
    for (const UsageBarContent& bar : content.bars) {
        auto* column = new QVBoxLayout;
        column->setSpacing(4);
        auto* title = new MumoText(bar.title, this);
        // The body size, zoomed like every other text of the window.
        title->setFont(MumoFont::scaled(*title, 13, QFont::DemiBold));
        title->setWrapping(true);
        column->addWidget(title);
        QProgressBar* progress = makeBar(bar, this);
        column->addWidget(progress);
        m_bars.append(progress);
        contentLayout()->addLayout(column);
    }
    if (content.googleFreeTierWarning) {
        m_warning = MumoText::make(
            *content.googleFreeTierWarning, 12, this, &Color::mumoWarningText, QFont::Bold);
        m_warning->setObjectName(QStringLiteral("googleFreeTierWarning"));
        m_warning->setWrapping(true);
        contentLayout()->addWidget(m_warning);
    }
    // The link at the right of the notes, their bottoms aligned, or below them where a large
    // text zoom would leave them too narrow a column there.
    auto* row = new FlowRow(nullptr, 10 + 8 + 10);
    row->setLineSpacing(7);
    auto* notes = new QWidget(this);
    auto* notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(2);
    for (const QString& note : content.notes) {
        auto* text = MumoText::make(note, 12, notes, &Color::mumoSub);
        text->setWrapping(true);
        notesColumn->addWidget(text);
        notes->setMinimumWidth(TextWrapping::narrowestColumn(text->font()));
    }
    row->addFillingWidget(notes);
    auto* link = new GoogleAIStudioUsageLink(this);
    row->addWidget(link);
    row->setAlignment(link, Qt::AlignBottom);
    contentLayout()->addLayout(row);
}

qint64 UsageEstimateCard::barTotal(qint64 limit)
{
    return std::max<qint64>(limit, 1);
}

} // namespace vocapel
