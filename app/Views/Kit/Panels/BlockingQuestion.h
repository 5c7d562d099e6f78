#pragma once

class QWidget;

namespace vocapel {

class WindowCloseRequests;
class WindowFocusBackend;

// The modal windows (questions, mostly) that keep the input from other windows of the
// program, and bringing one to the front, where the user sees what the keys will answer.
// Main thread only.
namespace BlockingQuestion {

// The shown modal window that takes the input of `window`: one modal to the whole program,
// or one modal to `window` or to a window it belongs to; when another question blocks
// that one in turn, the innermost. Null when nothing blocks `window`.
QWidget* over(const QWidget& window);
// The shown window modal to the whole program (the innermost), null when there is none.
QWidget* overProgram();
// Raises `question` and gives it the keyboard: through `focus` when given, which asks as a
// pager does, so the window manager grants it to a program in the background too.
void bringForward(QWidget& question, WindowFocusBackend* focus);
// From now on a close request for a window that a question blocks, which the toolkit drops,
// brings that question forward.
void followCloseRequests(WindowCloseRequests& requests, WindowFocusBackend* focus);

} // namespace BlockingQuestion

} // namespace vocapel
