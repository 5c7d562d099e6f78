#pragma once

#include "Providers/ModelCatalog.h"
#include "Shell/Home/HomePagePresentation.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace vocapel {

class MumoWarningBanner;

// The home page's notices of what keeps dictation from working, each a warning box with
// its action button at the trailing end.
namespace HomeWarnings {

// The dictation model's provider has no key: how to get one, and "設定を開く".
MumoWarningBanner* missingKey(ModelProvider provider,
    const HomePagePresentation::MissingKeyLines& lines, std::function<void()> openSettings,
    QWidget* parent);
// Pasting needs synthetic keystrokes, which this session lacks: what to do instead.
MumoWarningBanner* accessibility(QWidget* parent);
// Hot keys that could not be registered, and "設定を開く".
MumoWarningBanner* hotkeyFailure(
    const QList<QString>& keyDisplays, std::function<void()> openSettings, QWidget* parent);
// The fn-key notice and its button; no button without an action or a title.
MumoWarningBanner* fnKey(const HomePagePresentation::FnGuidance& guidance,
    std::function<void()> action, QWidget* parent);

QString openSettingsTitle();

} // namespace HomeWarnings

} // namespace vocapel
