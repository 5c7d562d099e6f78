#pragma once

#include "Guidance/FailureDialogContent.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"

#include <QStringList>
#include <exception>

namespace vocapel::test {

// Every text the program builds from a failed request's error: its description, the log's
// text, the user's message and the quota details the failure panel shows.
inline QStringList errorTexts(const std::exception& error)
{
    QStringList texts{QString::fromUtf8(error.what()), GeminiErrorLog::description(error)};
    const GeminiUserErrorPresentation shown = GeminiUserErrorMessage::presentation(error);
    texts.append(shown.message);
    std::optional<GeminiQuotaDetails> details = FailureDialogContent::details(error);
    for (const std::optional<GeminiQuotaDetails>& each : {shown.quotaDetails, details}) {
        if (!each)
            continue;
        texts.append(each->message.value_or(QString()));
        texts.append(each->quotaID.value_or(QString()));
        texts.append(each->retryDelay.value_or(QString()));
        for (const QUrl& url : each->urls)
            texts.append(url.toString());
    }
    return texts;
}

} // namespace vocapel::test
