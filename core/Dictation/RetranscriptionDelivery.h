#pragma once

namespace vocapel {

// Where the text of a retranscribed recording goes: the clipboard, or pasted at the text
// cursor of the focused application.
enum class RetranscriptionDelivery { copy, paste };

} // namespace vocapel
