#pragma once

class QWidget;

namespace vocapel {
class AppState;
}

// What the floating bar's panel and the live transcript panel show.
namespace vocapel::FloatingPanelContents {

QWidget* floatingBar(AppState& state);
QWidget* liveTranscript(AppState& state);

} // namespace vocapel::FloatingPanelContents
