#include "Views/Updates/UpdatePage.h"

#include "Foundation/FileSupport.h"
#include "Shell/ReleaseNotes/ReleaseNotesVersionPolicy.h"
#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateAddressMessages.h"
#include "Shell/Updates/UpdateCheckPresentation.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QCalendar>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

namespace vocapel {

namespace {

MumoText* subText(const QString& text, QWidget* parent)
{
    MumoText* line = MumoText::make(text, 12, parent, &Color::mumoSub);
    line->setWrapping(true);
    return line;
}

} // namespace

UpdatePage::UpdatePage(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 20);
    column->setSpacing(12);
    MumoText* title
        = MumoText::make(QStringLiteral("アップデート"), 20, this, nullptr, QFont::Bold);
    title->setObjectName(QStringLiteral("pageTitle"));
    column->addWidget(title);

    auto* card = new MumoCard(this);
    card->setObjectName(QStringLiteral("updateCard"));
    m_card = card->contentLayout();
    m_card->setSpacing(10);
    MumoText* version = MumoText::make(QStringLiteral("現在のバージョン ")
            + ReleaseNotesVersionPolicy::currentVersionOfApplication(),
        13, card, nullptr, QFont::Bold);
    version->setObjectName(QStringLiteral("currentVersion"));
    m_card->addWidget(version);
    m_checkIntro = subText(QStringLiteral("新しいバージョンがあるか確認します。見つかった場合は、"
                                          "更新の案内が表示されます"),
        card);
    m_checkIntro->setObjectName(QStringLiteral("checkIntro"));
    m_card->addWidget(m_checkIntro);
    m_feedMissing = MumoText::make(QString(), 13, card);
    m_feedMissing->setWrapping(true);
    m_feedMissing->setObjectName(QStringLiteral("updateFeedMissing"));
    m_card->addWidget(m_feedMissing);
    m_feedRefusal = MumoText::make(QString(), 12, card, &Color::mumoWarningText);
    m_feedRefusal->setWrapping(true);
    m_feedRefusal->setObjectName(QStringLiteral("updateFeedRefusal"));
    m_card->addWidget(m_feedRefusal);
    // The setting the README names, in the file the program reads; the feed is read once,
    // at start.
    m_feedHowTo = subText(QString(), card);
    m_feedHowTo->setObjectName(QStringLiteral("updateFeedHowTo"));
    m_card->addWidget(m_feedHowTo);
    m_checkButton
        = new MumoButton(QStringLiteral("アップデートを確認"), AccentButtonStyle{13, 6}, card);
    m_checkButton->setObjectName(QStringLiteral("checkForUpdatesButton"));
    connect(m_checkButton, &QAbstractButton::clicked, this, &UpdatePage::requestCheck);
    m_card->addWidget(m_checkButton, 0, Qt::AlignLeft);
    column->addWidget(card);

    m_note = subText(QString(), this);
    m_note->setObjectName(QStringLiteral("updateNote"));
    column->addWidget(m_note);
    column->addStretch();

    connect(&state.updates(), &Updates::hasUpdateFeedChanged, this, &UpdatePage::showFeedSetting);
    connect(
        &state.updates(), &Updates::updateFeedRefusalChanged, this, &UpdatePage::showFeedSetting);
    connect(
        &state.updates(), &Updates::userSettingsFileChanged, this, &UpdatePage::showFeedSetting);
    connect(&state.updates(), &Updates::updateCheckChanged, this, &UpdatePage::showUpdateCheck);
    showFeedSetting();
}

void UpdatePage::requestCheck()
{
    if (m_state)
        m_state->updates().requestUpdateCheck();
}

void UpdatePage::requestGuidance()
{
    if (m_state)
        m_state->updates().showUpdateGuidance();
}

void UpdatePage::showFeedSetting()
{
    if (!m_state)
        return;
    const Updates& updates = m_state->updates();
    const bool hasFeed = updates.hasUpdateFeed();
    const std::optional<AddressRefusal>& refusal = updates.updateFeedRefusal();
    m_checkIntro->setVisible(hasFeed);
    m_checkButton->setVisible(hasFeed);
    m_feedMissing->setVisible(!hasFeed);
    m_feedRefusal->setVisible(!hasFeed && refusal.has_value());
    m_feedHowTo->setVisible(!hasFeed);
    m_feedMissing->setText(refusal ? UpdateAddressMessages::feedRefused()
                                   : QStringLiteral("アップデートの確認は設定されていません"));
    m_feedRefusal->setText(
        refusal ? UpdateAddressMessages::feedRefusalReason(*refusal) : QString());
    m_feedHowTo->setText(UpdateAddressMessages::feedHowTo(
        FileSupport::homeShortened(updates.userSettingsFile(), QDir::homePath()),
        refusal.has_value()));
    m_note->setText(hasFeed ? QStringLiteral("アプリは起動時と1日1回、自動で新しいバージョンを確認"
                                             "します。変更内容は「リリースノート」で確認できます")
                            : QStringLiteral("変更内容は「リリースノート」で確認できます"));
    showUpdateCheck();
}

void UpdatePage::showUpdateCheck()
{
    if (!m_state)
        return;
    delete m_statusRow;
    m_statusRow = nullptr;
    const UpdateCheckState& check = m_state->updates().updateCheck();
    m_checkButton->setEnabled(!check.isChecking());
    const std::optional<QString> text = UpdateCheckPresentation::text(
        check, m_state->currentDate(), QCalendar(), QLocale(), QTimeZone::systemTimeZone());
    if (!text)
        return;

    QWidget* card = m_checkButton->parentWidget();
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("updateStatusRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    MumoText* label = nullptr;
    switch (check.kind) {
    case UpdateCheckState::Kind::idle:
        break;
    case UpdateCheckState::Kind::checking: {
        line->setSpacing(6);
        auto* progress = new QProgressBar(row);
        progress->setObjectName(QStringLiteral("updateCheckProgress"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(48, 6);
        line->addWidget(progress, 0, Qt::AlignVCenter);
        label = MumoText::make(*text, 12, row, &Color::mumoSub);
        break;
    }
    case UpdateCheckState::Kind::upToDate:
        label = MumoText::make(*text, 12, row, &Color::mumoSuccessGreen);
        break;
    case UpdateCheckState::Kind::updateAvailable: {
        line->setSpacing(8);
        label = MumoText::make(*text, 12, row, &Color::mumoAccentText, QFont::DemiBold);
        line->addWidget(label, 0, Qt::AlignVCenter);
        auto* show = new QPushButton(QStringLiteral("更新の案内を表示"), row);
        show->setObjectName(QStringLiteral("showUpdateButton"));
        show->setFont(MumoFont::scaled(*row, 12));
        connect(show, &QPushButton::clicked, this, &UpdatePage::requestGuidance);
        line->addWidget(show, 0, Qt::AlignVCenter);
        label = nullptr;
        break;
    }
    case UpdateCheckState::Kind::failed:
        label = MumoText::make(*text, 12, row, &Color::mumoWarningText);
        break;
    }
    if (label) {
        label->setWrapping(true);
        line->addWidget(label, 1, Qt::AlignVCenter);
    } else {
        line->addStretch();
    }
    label = row->findChild<MumoText*>();
    if (label)
        label->setObjectName(QStringLiteral("updateStatusText"));
    m_card->addWidget(row);
    m_statusRow = row;
}

} // namespace vocapel
