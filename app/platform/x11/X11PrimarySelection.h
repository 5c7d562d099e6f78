#pragma once

#include <QString>
#include <optional>

namespace vocapel {

class X11Connection;

// The X PRIMARY selection: the text the user selected last in any program, which some
// terminal emulators paste with Shift+Insert and which holds a selection even where no
// key copies it.
namespace X11PrimarySelection {

// The selection's text, asked of its owner over `connection`. Absent when nobody owns
// the selection, the owner offers no text, or it does not answer within `timeoutMs`
// (the owner is another program; this blocks the caller's thread that long at most).
std::optional<QString> read(X11Connection& connection, int timeoutMs);

// Makes this program the owner of the selection, holding `text`. It is handed out from
// the event loop of the application, so that loop must run while a paste fetches it.
void write(const QString& text);

} // namespace X11PrimarySelection

} // namespace vocapel
