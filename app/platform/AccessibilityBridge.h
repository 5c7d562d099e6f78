#pragma once

// The toolkit's bridge to the desktop's accessibility service (what screen readers talk to).
namespace vocapel::AccessibilityBridge {

// Puts in place what keeps the bridge from bringing the program down on this platform's
// accessibility bus; call once, after the application object exists. Does nothing where the
// bridge needs no help.
void installGuards();

} // namespace vocapel::AccessibilityBridge
