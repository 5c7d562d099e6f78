#pragma once

#include "Providers/ModelCatalog.h"

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

struct AppConfig;
struct UsageSummary;

// What the home page writes, worked out from the configuration, the keys, the permissions
// and the usage: pure, so every text can be checked without a window.
namespace HomePagePresentation {

// The line at the top of the page.
QString tagline();

// Three lines on how to use the saved hot keys; keys that do not parse are shown as stored,
// upper-cased.
QString hotkeyHint(const AppConfig& config);

// The fn-key notice: due when any saved hot key is the fn key, and either the keystroke
// permission is missing or the desktop's own fn action is still on.
struct FnGuidance {
    QString line1;
    QString line2;
    // Empty: the notice has no button, as no desktop setting can help.
    QString buttonTitle;

    bool operator==(const FnGuidance&) const = default;
};
std::optional<FnGuidance> fnGuidance(
    const AppConfig& config, bool isAccessibilityTrusted, bool isFnUsageNone);

// The missing-key warning for `provider`, the provider whose key the dictation model lacks.
struct MissingKeyLines {
    QString line1;
    // Followed by the key-issue link of `provider` and the closing bracket.
    QString line2Prefix;

    bool operator==(const MissingKeyLines&) const = default;
};
MissingKeyLines missingKeyLines(ModelProvider provider, bool hasAPIKey, bool hasOpenAIKey);

// The accessibility notice. It has no button: X11 sessions have no setting for synthetic
// keys, so its second line says what to do instead.
QString accessibilityLine1();
QString accessibilityLine2();

// The hot-key registration notice for the refused keys, and what to do about it.
QString hotkeyFailureLine(const QList<QString>& keyDisplays);
QString hotkeyFailureAdvice();

// One statistics tile.
struct StatTile {
    QString value;
    QString label;

    bool operator==(const StatTile&) const = default;
};
// Today's and this month's requests and recorded minutes, in display order.
QList<StatTile> statTiles(const UsageSummary& usage);

// The running version as shown: `applicationVersion` when it has one, else "-".
QString appVersion(const QString& applicationVersion);
QString versionLine(const QString& applicationVersion);

} // namespace HomePagePresentation

} // namespace vocapel
