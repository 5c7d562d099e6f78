#pragma once

#include "State/AlertPresenting.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace vocapel::test {

// Keeps every request. A modal alert (`run`) is answered at once with the next scripted
// response; an asked one (`ask`) stays open until the test answers it, with the next
// scripted response then. Button -1 once the script is used up.
class ScriptedAlerts final : public AlertPresenting {
public:
    AlertResponse run(const AlertRequest& request) override
    {
        requests.append(request);
        return nextResponse();
    }

    void ask(const AlertRequest& request, const QObject* context, Answered answered) override
    {
        askAbout(nullptr, request, context, std::move(answered));
    }

    void askAbout(QWidget* window, const AlertRequest& request, const QObject* context,
        Answered answered) override
    {
        requests.append(request);
        about.append(window);
        m_open.append({QPointer<const QObject>(context), context != nullptr, std::move(answered)});
    }

    bool bringBlockingQuestionForward() override
    {
        if (blockingQuestion)
            ++broughtForward;
        return blockingQuestion;
    }

    // The asked alerts still waiting for their answer.
    qsizetype openCount() const { return m_open.size(); }

    // Answers the oldest open alert; false when none is open.
    bool answerNext()
    {
        if (m_open.isEmpty())
            return false;
        const Open open = m_open.takeFirst();
        const AlertResponse response = nextResponse();
        if (open.answered && (!open.needsContext || open.context))
            open.answered(response);
        return true;
    }

    // Answers open alerts, also those that the answers open, until none is open.
    void answerAll()
    {
        while (answerNext()) { }
    }

    QList<AlertResponse> responses;
    QList<AlertRequest> requests;
    // For each request, the window it was asked about; null for `ask`.
    QList<const QWidget*> about;
    // Whether a question that blocks every window counts as shown, and how often it was
    // brought forward.
    bool blockingQuestion = false;
    int broughtForward = 0;

private:
    struct Open {
        QPointer<const QObject> context;
        bool needsContext = false;
        Answered answered;
    };

    AlertResponse nextResponse()
    {
        return responses.isEmpty() ? AlertResponse{} : responses.takeFirst();
    }

    QList<Open> m_open;
};

} // namespace vocapel::test
