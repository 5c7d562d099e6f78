// The manual error report owned by the state.

#include "State/AppState.h"

#include "Dictation/DictationSession.h"

#include "ErrorReportModel.h"
#include "Failures/FailureGuidance.h"

#include <QDir>
#include <pwd.h>
#include <unistd.h>

namespace vocapel {

namespace {

// The account's login name from the password database, else from the environment.
QString loginName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

} // namespace

std::optional<QString> AppState::reportErrorText() const
{
    const std::optional<RecentAPIError>& recent = m_failures->recentAPIError();
    if (recent && recent->message)
        return recent->message;
    return m_dictation->lastWarningStatusText();
}

ErrorReportModel* AppState::createErrorReport(ErrorReportModel::Environment environment)
{
    return new ErrorReportModel(QDir::homePath(), loginName(), std::move(environment), this);
}

} // namespace vocapel
