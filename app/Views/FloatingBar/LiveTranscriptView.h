#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace vocapel {

class AppState;
class WrappingTextBlock;

// The live panel above the floating bar: the confirmed words in white, the provisional
// tail in grey and, when the live connection gave way to ordinary transcription, a coral
// note. A short text sits at the bottom next to the bar; every change of the transcript
// scrolls to its end.
class LiveTranscriptView : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 12;

    explicit LiveTranscriptView(AppState& state, QWidget* parent = nullptr);

    WrappingTextBlock* body() const { return m_body; }
    // Hidden while the transcript has no note.
    WrappingTextBlock* note() const { return m_note; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTranscript();
    void scrollToEnd();

    QPointer<AppState> m_state;
    QScrollArea* m_scroll = nullptr;
    WrappingTextBlock* m_body = nullptr;
    WrappingTextBlock* m_note = nullptr;
};

} // namespace vocapel
