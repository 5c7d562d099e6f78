#pragma once

#include "Views/Kit/Controls/MumoLinkButton.h"

namespace vocapel {

// "Google AI Studio で使用量を確認": opens the usage page of Google AI Studio.
class GoogleAIStudioUsageLink : public MumoLinkButton {
    Q_OBJECT

public:
    explicit GoogleAIStudioUsageLink(QWidget* parent = nullptr);

    static const QUrl& usageURL();
    static QString title();
};

} // namespace vocapel
