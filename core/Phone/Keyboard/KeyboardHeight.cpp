#include "Phone/Keyboard/KeyboardHeight.h"

#include <cmath>

namespace vocapel {

double KeyboardHeight::scale() const
{
    switch (m_value) {
    case small:
        return 0.9;
    case standard:
        break;
    case large:
        return 1.1;
    }
    return 1.0;
}

double KeyboardHeight::rowHeight(double base) const
{
    return std::round(base * scale());
}

} // namespace vocapel
