#pragma once

namespace vocapel {

// Opens the annotation editor on a screenshot.
class ScreenshotEditorPresenting {
public:
    virtual ~ScreenshotEditorPresenting() = default;
};

} // namespace vocapel
