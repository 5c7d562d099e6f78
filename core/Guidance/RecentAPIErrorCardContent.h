#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace vocapel {

// A button of the recent-error card.
struct RecentAPIErrorCardAction {
    enum class Type {
        // Opens the settings page.
        openSettings,
        // Opens `destination` in the browser.
        openURL,
    };

    Type type = Type::openSettings;
    QString title;
    // Only for `openURL`.
    QUrl destination;

    static RecentAPIErrorCardAction openSettings(QString title)
    {
        return {Type::openSettings, std::move(title), QUrl()};
    }
    static RecentAPIErrorCardAction openURL(QString title, QUrl destination)
    {
        return {Type::openURL, std::move(title), std::move(destination)};
    }

    bool operator==(const RecentAPIErrorCardAction&) const = default;
};

// What the recent-error card shows.
struct RecentAPIErrorCardContent {
    QString title;
    QString message;
    // The provider's own message.
    std::optional<QString> googleMessage;
    // The quota line.
    std::optional<QString> quotaDetails;
    // Buttons in display order.
    QList<RecentAPIErrorCardAction> actions;

    RecentAPIErrorCardContent() = default;
    RecentAPIErrorCardContent(QString title, QString message, std::optional<QString> googleMessage,
        std::optional<QString> quotaDetails, QList<RecentAPIErrorCardAction> actions)
        : title(std::move(title))
        , message(std::move(message))
        , googleMessage(std::move(googleMessage))
        , quotaDetails(std::move(quotaDetails))
        , actions(std::move(actions))
    {
    }
    // No provider message or quota line; at most one button.
    RecentAPIErrorCardContent(
        QString title, QString message, std::optional<RecentAPIErrorCardAction> action)
        : title(std::move(title))
        , message(std::move(message))
    {
        if (action)
            actions.append(std::move(*action));
    }

    bool operator==(const RecentAPIErrorCardContent&) const = default;
};

} // namespace vocapel
