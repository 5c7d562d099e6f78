#pragma once

#include "Views/FloatingBar/FittedLineLabel.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace vocapel {

class AppState;
class FloatingBarButton;
class StatusDot;
class WaveformView;

// The floating status bar: a 400 by 52 capsule with the status dot, the waveform, the
// status line with its hint, and the buttons of the phase. It shows the state's fields as
// they are and calls the state's operations; it keeps nothing of its own. A line too long
// for the bar ends with "…"; the whole texts are then the bar's tool tip.
class FloatingBar : public QWidget {
    Q_OBJECT

public:
    // Seconds since 2001-01-01 UTC, the clock of the recording's start time.
    using Clock = std::function<double()>;
    using Action = std::function<void()>;

    explicit FloatingBar(AppState& state, Clock clock = {}, QWidget* parent = nullptr);

    // The grey ring "✕", built inside `parent` (whose text zoom it takes).
    static FloatingBarButton* cancelRecordingButton(Action action, QWidget* parent);
    // A coral disc with `glyph`, built inside `parent`.
    static FloatingBarButton* actionButton(const QString& glyph, Action action, QWidget* parent);

    StatusDot* statusDot() const { return m_dot; }
    WaveformView* waveform() const { return m_waveform; }
    FittedLineLabel* statusLabel() const { return m_status; }
    FittedLineLabel* hintLabel() const { return m_hint; }
    // The whole status text and hint, one a line, while either line is cut; empty while
    // both are shown whole.
    QStringList cutLines() const;
    // The buttons shown now, left to right.
    QList<FloatingBarButton*> buttons() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Buttons { none, recording, processing, retry };

    void showPhase();
    void showTexts();
    void showCutNotice();
    void showButtons();
    Buttons wantedButtons() const;
    QWidget* buildButtons(Buttons set);

    QPointer<AppState> m_state;
    StatusDot* m_dot = nullptr;
    WaveformView* m_waveform = nullptr;
    FittedLineLabel* m_status = nullptr;
    FittedLineLabel* m_hint = nullptr;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_buttonGroup = nullptr;
    Buttons m_shownButtons = Buttons::none;
};

} // namespace vocapel
