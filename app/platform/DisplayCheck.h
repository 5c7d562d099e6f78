#pragma once

namespace vocapel::DisplayCheck {

// Whether the graphical run can reach a display server. Asked before the application
// object is made, which otherwise aborts the whole process when there is none.
bool isAvailable();

} // namespace vocapel::DisplayCheck
