#pragma once

#include "Views/FloatingBar/FittedTextLabel.h"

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
// they are and calls the state's operations; it keeps nothing of its own. Its texts show
// whole: a text too long for its line shrinks a little, else wraps, and when the wrapped
// texts need more room than 52 points the capsule asks to grow taller (wantedHeight), up to
// its screen's height. Only past that a text ends with "…", and the whole texts are then
// the bar's tool tip.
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

    static constexpr int barWidth = 400;
    static constexpr int barHeight = 52;

    StatusDot* statusDot() const { return m_dot; }
    WaveformView* waveform() const { return m_waveform; }
    FittedTextLabel* statusLabel() const { return m_status; }
    FittedTextLabel* hintLabel() const { return m_hint; }
    // The height the capsule needs to show its texts whole: 52 points unless they need more.
    int wantedHeight() const { return m_wantedHeight; }
    // The width the texts are fitted to.
    int columnWidth() const;
    // The whole status text and hint, one a line, while either line is cut; empty while
    // both are shown whole.
    QStringList cutLines() const;
    // The buttons shown now, left to right.
    QList<FloatingBarButton*> buttons() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // wantedHeight() changed: the panel holding the bar takes the new height.
    void wantedHeightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Buttons { none, recording, processing, retry };

    void showPhase();
    void showTexts();
    // Fits the texts to the column and works out the height they need.
    void fitTexts();
    void showCutNotice();
    void showButtons();
    Buttons wantedButtons() const;
    QWidget* buildButtons(Buttons set);

    QPointer<AppState> m_state;
    StatusDot* m_dot = nullptr;
    WaveformView* m_waveform = nullptr;
    FittedTextLabel* m_status = nullptr;
    FittedTextLabel* m_hint = nullptr;
    QFont m_statusFont;
    QFont m_hintFont;
    int m_wantedHeight = barHeight;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_buttonGroup = nullptr;
    Buttons m_shownButtons = Buttons::none;
};

} // namespace vocapel
