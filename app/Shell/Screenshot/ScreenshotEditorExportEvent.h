#pragma once

namespace vocapel {

// Which export the editor made.
enum class ScreenshotEditorExportEvent { copied, saved, copiedAndSaved };

} // namespace vocapel
