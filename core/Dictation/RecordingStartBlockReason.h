#pragma once

#include <QString>

namespace vocapel {

// Why a recording may not start.
enum class RecordingStartBlockReason { missingAPIKey };

// The status-line text of the reason.
QString message(RecordingStartBlockReason reason);

} // namespace vocapel
