#include "Views/ErrorReport/ErrorReportControls.h"

#include "Net/HTTPSession.h"
#include "Reports/ErrorReportModel.h"
#include "State/AppState.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>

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
        if (m_model)
            m_model->send(m_state, m_session);
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    m_resultLine = new MumoText(QString(), this);
    m_resultLine->setObjectName(QStringLiteral("errorReportResult"));
    m_resultLine->setFont(MumoFont::scaled(*m_resultLine, 12));
    // In a narrow row the result wraps; the button keeps its size.
    m_resultLine->setWrapping(true);
    m_resultLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    if (isHome) {
        m_button = new MumoLinkButton(buttonTitle(true, false), std::nullopt, sendReport, this);
        row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(m_resultLine, 0, Qt::AlignVCenter);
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

void ErrorReportControls::refresh()
{
    if (!m_model)
        return;
    m_button->setText(buttonTitle(m_isHome, m_model->isSending()));
    // Kept at its ideal size however narrow the row gets.
    m_button->setMinimumSize(m_button->sizeHint());
    m_button->setEnabled(m_model->canSend());
    const std::optional<QString> text = m_model->resultText();
    m_resultLine->setText(text.value_or(QString()));
    m_resultLine->setColorToken(m_model->result() == BugReportOutcome::sent
            ? &Color::mumoSuccessGreen
            : &Color::mumoWarningText);
    m_resultLine->setVisible(text.has_value());
}

} // namespace vocapel
