#include "Views/Kit/Style/MumoZoom.h"

namespace vocapel::MumoZoom {

double fontScale = 1.0;

} // namespace vocapel::MumoZoom
