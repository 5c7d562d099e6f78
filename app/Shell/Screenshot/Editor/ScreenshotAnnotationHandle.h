#pragma once

#include "Foundation/RawValueEnum.h"

#include <QPointF>

namespace vocapel {

// The grips of a selected mark: eight on its box, or the two ends of an arrow or line.
enum class ScreenshotAnnotationHandle {
    topLeft,
    top,
    topRight,
    right,
    bottomRight,
    bottom,
    bottomLeft,
    left,
    start,
    end,
};

template <> struct RawValues<ScreenshotAnnotationHandle> {
    static constexpr std::array<std::pair<ScreenshotAnnotationHandle, std::u16string_view>, 10>
        cases{{
            {ScreenshotAnnotationHandle::topLeft, u"topLeft"},
            {ScreenshotAnnotationHandle::top, u"top"},
            {ScreenshotAnnotationHandle::topRight, u"topRight"},
            {ScreenshotAnnotationHandle::right, u"right"},
            {ScreenshotAnnotationHandle::bottomRight, u"bottomRight"},
            {ScreenshotAnnotationHandle::bottom, u"bottom"},
            {ScreenshotAnnotationHandle::bottomLeft, u"bottomLeft"},
            {ScreenshotAnnotationHandle::left, u"left"},
            {ScreenshotAnnotationHandle::start, u"start"},
            {ScreenshotAnnotationHandle::end, u"end"},
        }};
};

// A handle and where it sits, in image pixels.
struct ScreenshotAnnotationHandlePosition {
    ScreenshotAnnotationHandle handle;
    QPointF point;

    bool operator==(const ScreenshotAnnotationHandlePosition& other) const
    {
        return handle == other.handle && point.x() == other.point.x()
            && point.y() == other.point.y();
    }
};

} // namespace vocapel
