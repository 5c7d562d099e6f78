#pragma once

#include "State/AlertPresenting.h"

#include <QList>

namespace vocapel::test {

// Answers each alert with the next scripted response (button -1 when the script is
// used up) and keeps every request.
class ScriptedAlerts final : public AlertPresenting {
public:
    AlertResponse run(const AlertRequest& request) override
    {
        requests.append(request);
        return responses.isEmpty() ? AlertResponse{} : responses.takeFirst();
    }

    QList<AlertResponse> responses;
    QList<AlertRequest> requests;
};

} // namespace vocapel::test
