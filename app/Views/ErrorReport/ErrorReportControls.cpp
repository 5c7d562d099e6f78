#include "Views/ErrorReport/ErrorReportControls.h"

#include "Foundation/FileSupport.h"
#include "Net/HTTPSession.h"
#include "Reports/ErrorReportModel.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vocapel {

ErrorReportControls::ErrorReportControls(AppState& state, ErrorReportModel& model, bool isHome,
    std::shared_ptr<HTTPSession> session, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_model(&model)
    , m_isHome(isHome)
    , m_session(std::move(session))
{
    const auto sendReport = [this] {
        if (!m_model)
            return;
        m_model->send(m_state, m_session);
        // A service removed since the row was shown turns the button off here.
        refresh();
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    column->addLayout(row);

    m_resultLine = new MumoText(QString(), this);
    m_resultLine->setObjectName(QStringLiteral("errorReportResult"));
    m_resultLine->setFont(MumoFont::scaled(*m_resultLine, 12));
    // In a narrow row the result wraps; the button keeps its size.
    m_resultLine->setWrapping(true);
    m_resultLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_unavailableNote = new MumoText(
        unavailableText(isHome, FileSupport::homeShortened(model.settingsFile(), QDir::homePath())),
        this);
    m_unavailableNote->setObjectName(QStringLiteral("errorReportUnavailable"));
    m_unavailableNote->setFont(MumoFont::scaled(*m_unavailableNote, 12));
    m_unavailableNote->setColorToken(&Color::mumoSub);
    m_unavailableNote->setWrapping(true);

    if (isHome) {
        m_button = new MumoLinkButton(buttonTitle(true, false), std::nullopt, sendReport, this);
        row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(m_resultLine, 0, Qt::AlignVCenter);
        row->addWidget(m_unavailableNote, 0, Qt::AlignVCenter);
        row->addWidget(m_button, 0, Qt::AlignVCenter);
    } else {
        auto* label = new MumoText(QStringLiteral("エラー報告"), this);
        label->setObjectName(QStringLiteral("errorReportLabel"));
        label->setFont(MumoFont::scaled(*label, 13, QFont::DemiBold));
        label->setFixedWidth(230);
        m_button = new MumoButton(buttonTitle(false, false), SecondaryButtonStyle{13, 6}, this);
        m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(m_button, &QAbstractButton::clicked, this, sendReport);
        row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(m_button, 0, Qt::AlignVCenter);
        row->addWidget(m_resultLine, 0, Qt::AlignVCenter);
        row->addStretch(1);
        column->addWidget(m_unavailableNote);
    }
    m_button->setObjectName(QStringLiteral("errorReportButton"));

    connect(&model, &ErrorReportModel::isSendingChanged, this, &ErrorReportControls::refresh);
    connect(&model, &ErrorReportModel::canSendChanged, this, &ErrorReportControls::refresh);
    connect(&model, &ErrorReportModel::resultChanged, this, &ErrorReportControls::refresh);
    refresh();
}

QString ErrorReportControls::buttonTitle(bool isHome, bool isSending)
{
    if (isSending)
        return QStringLiteral("送信中…");
    return isHome ? QStringLiteral("このエラーを作者に送る")
                  : QStringLiteral("直近のエラーとログを送る");
}

QString ErrorReportControls::unavailableText(bool isHome, const QString& settingsFile)
{
    if (isHome)
        return QStringLiteral("報告先が設定されていないため、このエラーは作者に送れません");
    return QStringLiteral("報告先が設定されていないため、送信できません（設定ファイル %1 の "
                          "vocapel.bugReport.origin と vocapel.bugReport.token で設定します）")
        .arg(settingsFile);
}

void ErrorReportControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void ErrorReportControls::refresh()
{
    if (!m_model)
        return;
    const bool hasService = m_model->hasReportService();
    m_button->setText(buttonTitle(m_isHome, m_model->isSending()));
    // Kept at its ideal size however narrow the row gets.
    m_button->setMinimumSize(m_button->sizeHint());
    m_button->setEnabled(hasService && m_model->canSend());
    // The card keeps no link that goes nowhere; the settings row keeps its greyed button, so
    // the note below it reads as its reason.
    if (m_isHome)
        m_button->setVisible(hasService);
    m_unavailableNote->setVisible(!hasService);
    const std::optional<QString> text = m_model->resultText();
    m_resultLine->setText(text.value_or(QString()));
    m_resultLine->setColorToken(m_model->result() == BugReportOutcome::sent
            ? &Color::mumoSuccessGreen
            : &Color::mumoWarningText);
    m_resultLine->setVisible(text.has_value());
}

} // namespace vocapel
