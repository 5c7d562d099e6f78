#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Launcher/LauncherCardFace.h"

#include <QWidget>

namespace vocapel {

// The card being edited as the launcher panel would show it at rest, at the top of the
// editor's card form: 120 points square on the floating bar's dark ground, the label on at
// most two lines, and always the key "1".
class LauncherFormPreviewCard : public QWidget {
    Q_OBJECT

public:
    explicit LauncherFormPreviewCard(const LauncherCard& card, QWidget* parent = nullptr);

    const LauncherCard& card() const { return m_card; }
    void setCard(const LauncherCard& card);
    // What is drawn.
    LauncherCardFace face() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LauncherCard m_card;
};

} // namespace vocapel
