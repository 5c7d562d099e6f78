#pragma once

#include "Settings/Launcher/LauncherPhraseAction.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace vocapel {

// The kind-specific settings of a launcher card; each field is absent unless set.
struct LauncherCardParams {
    // custom: the prompt slot, 1 to 5.
    std::optional<qint64> slot;
    // url: the address to open.
    std::optional<QString> url;
    // phrase: the text and what is done with it.
    std::optional<QString> text;
    std::optional<LauncherPhraseAction> action;
    // app: the path of the application to open.
    std::optional<QString> path;

    bool operator==(const LauncherCardParams&) const = default;

    // Reads each key of its type; a missing, null or mistyped key stays absent, and any
    // "action" text reads as an action.
    static LauncherCardParams fromJson(const QJsonObject& object);
    // Only the present fields.
    QJsonObject toJson() const;
};

} // namespace vocapel
