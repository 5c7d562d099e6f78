#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// The editor's tools, in toolbar order. Raw values are the case names.
enum class ScreenshotEditorTool {
    select,
    pen,
    arrow,
    line,
    rectangle,
    ellipse,
    text,
    mosaic,
    fill
};

template <> struct RawValues<ScreenshotEditorTool> {
    static constexpr std::array<std::pair<ScreenshotEditorTool, std::u16string_view>, 9> cases{{
        {ScreenshotEditorTool::select, u"select"},
        {ScreenshotEditorTool::pen, u"pen"},
        {ScreenshotEditorTool::arrow, u"arrow"},
        {ScreenshotEditorTool::line, u"line"},
        {ScreenshotEditorTool::rectangle, u"rectangle"},
        {ScreenshotEditorTool::ellipse, u"ellipse"},
        {ScreenshotEditorTool::text, u"text"},
        {ScreenshotEditorTool::mosaic, u"mosaic"},
        {ScreenshotEditorTool::fill, u"fill"},
    }};
};

} // namespace vocapel
