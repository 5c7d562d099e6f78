#include "ZoomKeyFilter.h"

namespace vocapel::ZoomKeyFilter {

std::optional<ZoomAction> action(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers mask
        = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const Qt::KeyboardModifiers masked = modifiers & mask;
    const bool accepted = masked == Qt::ControlModifier
        || (masked == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Plus);
    if (!accepted)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return ZoomAction::zoomIn;
    case Qt::Key_Minus:
        return ZoomAction::zoomOut;
    case Qt::Key_0:
        return ZoomAction::actualSize;
    default:
        return std::nullopt;
    }
}

} // namespace vocapel::ZoomKeyFilter
