#pragma once

namespace vocapel {

// Puts AtSpiPropertiesGuard in front of Qt's AT-SPI adaptor whenever accessibility comes
// on (see AtSpiPropertiesGuard::install); callable without the D-Bus headers.
void installAtSpiPropertiesGuard();

} // namespace vocapel
