#pragma once

#include "Guidance/FailureDialogContent.h"
#include "Views/Kit/Style/MumoColorToken.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QCheckBox;

namespace vocapel {

class AppState;
class FailureGuidance;
class FailurePanelCountdown;
class MumoText;

// The failure panel's content for one failure: the warning title with the countdown, the
// cause, hints and the provider's message, the billing block, the note on the kept
// recording, the answer buttons and the choice to stop showing the panel. 620 points wide;
// its height follows the content (`heightForWidth`); given less, the part between the title
// and the answers scrolls. Every answer closes the dialog
// through the state first, so the two choices are saved before anything else happens.
class FailureDialogView : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 620;
    static constexpr double outlineRadius = 20;

    FailureDialogView(AppState& state, FailureDialogContent content,
        FailurePanelCountdown& countdown, QWidget* parent = nullptr);

    const FailureDialogContent& content() const { return m_content; }
    // The answer buttons, in the order of the content's actions.
    const QList<QAbstractButton*>& actionButtons() const { return m_actionButtons; }

    // What answering `action` does for `content`.
    static void perform(
        AppState& state, const FailureDialogContent& content, FailureDialogContent::Action action);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* actionButton(FailureDialogContent::Action action);
    QWidget* billingBlock(QWidget* parent);
    void bind(QCheckBox* box, const bool& (FailureGuidance::*read)() const,
        void (FailureGuidance::*write)(const bool&), void (FailureGuidance::*changed)());
    void refreshColors();

    QPointer<AppState> m_state;
    FailureDialogContent m_content;
    QList<QAbstractButton*> m_actionButtons;
    QList<QPair<QWidget*, const MumoColorToken*>> m_coloredWidgets;
};

} // namespace vocapel
