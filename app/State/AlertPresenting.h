#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace vocapel {

// One alert: a message, an informative text, buttons (the first is the default), and
// optionally a masked text field or a check box.
struct AlertRequest {
    enum class Style { informational, warning, critical };
    Style style = Style::informational;
    QString messageText;
    QString informativeText;
    QStringList buttons;
    // The size of a masked (password) field shown below the texts; none for no field.
    std::optional<QSize> secureFieldSize;
    // What that field holds when the alert opens.
    QString initialFieldText;
    // The title of a check box shown unticked below the texts ("don't ask again"); none for
    // no check box.
    std::optional<QString> checkBoxTitle;
    bool operator==(const AlertRequest&) const = default;
};

struct AlertResponse {
    // The index of the button that ended the alert; -1 when it was closed without one.
    int button = -1;
    // What the masked field held when it ended.
    QString fieldText;
    // Whether the check box was ticked when it ended.
    bool checkBoxChecked = false;
};

// Shows alerts. The application shows real dialogs; tests script the answers.
class AlertPresenting {
public:
    // What goes on with the answer to an alert.
    using Answered = std::function<void(const AlertResponse&)>;

    virtual ~AlertPresenting() = default;
    // Shows the alert and returns its answer, waiting for it in a modal loop. Only for the
    // launch's own steps that cannot go on without the answer; never from a state operation.
    virtual AlertResponse run(const AlertRequest& request) = 0;
    // Shows the alert and returns at once. `answered` (may be empty) runs later from the
    // event loop with the answer, unless `context` (when given) is destroyed by then.
    virtual void ask(const AlertRequest& request, const QObject* context, Answered answered) = 0;
    // As `ask`, for a question about `window`: it goes over that window whichever window is
    // active, and over what `ask` chooses while `window` is not shown.
    virtual void askAbout(
        QWidget* window, const AlertRequest& request, const QObject* context, Answered answered)
    {
        (void)window;
        ask(request, context, std::move(answered));
    }
    // Whether a question that takes the input of every window of the program is shown; it
    // is then brought to the front, so that the keys typed next answer a question in sight.
    virtual bool bringBlockingQuestionForward() { return false; }
    // Asks `message` with "はい" and "いいえ" the same way; `answered` (may be empty) runs later
    // with true for "はい" only.
    void askYesNo(
        const QString& message, const QObject* context, std::function<void(bool yes)> answered);
};

} // namespace vocapel
