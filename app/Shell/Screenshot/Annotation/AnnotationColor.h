#pragma once

#include "Foundation/RawValueEnum.h"
#include "Views/Kit/Style/MumoRGB.h"

namespace vocapel {

// The eight colours of annotation marks, in the order the editor offers them. Stored by
// raw value (the case's name); unknown text reads as no colour.
enum class AnnotationColor { rose, red, orange, yellow, green, blue, white, black };

template <> struct RawValues<AnnotationColor> {
    static constexpr std::array<std::pair<AnnotationColor, std::u16string_view>, 8> cases{{
        {AnnotationColor::rose, u"rose"},
        {AnnotationColor::red, u"red"},
        {AnnotationColor::orange, u"orange"},
        {AnnotationColor::yellow, u"yellow"},
        {AnnotationColor::green, u"green"},
        {AnnotationColor::blue, u"blue"},
        {AnnotationColor::white, u"white"},
        {AnnotationColor::black, u"black"},
    }};
};

// The fixed sRGB bytes every drawing of the colour uses.
constexpr MumoRGB rgb(AnnotationColor color)
{
    switch (color) {
    case AnnotationColor::rose:
        return {240, 53, 110};
    case AnnotationColor::red:
        return {229, 57, 53};
    case AnnotationColor::orange:
        return {251, 140, 0};
    case AnnotationColor::yellow:
        return {253, 216, 53};
    case AnnotationColor::green:
        return {67, 160, 71};
    case AnnotationColor::blue:
        return {30, 136, 229};
    case AnnotationColor::white:
        return {255, 255, 255};
    case AnnotationColor::black:
        return {17, 17, 17};
    }
    return {};
}

} // namespace vocapel
