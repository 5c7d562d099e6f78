#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// One modal alert: a message, an informative text, buttons (the first is the default), and
// optionally a masked text field.
struct AlertRequest {
    enum class Style { informational, critical };
    Style style = Style::informational;
    QString messageText;
    QString informativeText;
    QStringList buttons;
    // The size of a masked (password) field shown below the texts; none for no field.
    std::optional<QSize> secureFieldSize;
    bool operator==(const AlertRequest&) const = default;
};

struct AlertResponse {
    // The index of the button that ended the alert; -1 when it was closed without one.
    int button = -1;
    // What the masked field held when it ended.
    QString fieldText;
};

// Runs modal alerts. The application shows real dialogs; tests script the answers.
class AlertPresenting {
public:
    virtual ~AlertPresenting() = default;
    virtual AlertResponse run(const AlertRequest& request) = 0;
};

} // namespace vocapel
