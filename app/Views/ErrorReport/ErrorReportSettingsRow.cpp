#include "Views/ErrorReport/ErrorReportSettingsRow.h"

#include "Reports/Reports.h"
#include "State/AppState.h"
#include "Views/ErrorReport/ErrorReportControls.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QVBoxLayout>

namespace vocapel {

ErrorReportSettingsRow::ErrorReportSettingsRow(
    AppState& state, std::shared_ptr<HTTPSession> session, QWidget* parent)
    : QWidget(parent)
    , m_controls(new ErrorReportControls(
          state, state.reports().errorReport(), false, std::move(session), this))
    , m_explanation(new MumoText(explanationText(), this))
{
    m_explanation->setObjectName(QStringLiteral("errorReportExplanation"));
    m_explanation->setFont(MumoFont::scaled(*m_explanation, 12));
    m_explanation->setColorToken(&Color::mumoSub);
    m_explanation->setWrapping(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_controls);
    column->addWidget(m_explanation);
}

QString ErrorReportSettingsRow::explanationText()
{
    return QStringLiteral(
        "うまく動かないとき、作者に状況を送れます。送るのは直近のエラー文・バージョン・OS・ログの末"
        "尾 "
        "200 行だけです（API キー・録音した内容・連絡先は含みません。返信はしません）");
}

} // namespace vocapel
