#include "Dictation/KeyEventPoster.h"

#include "Storage/AppLogger.h"
#include "platform/KeyEventBackend.h"

namespace vocapel {

KeyEventPoster::KeyEventPoster(KeyEventBackend& backend, AppLogger* logger)
    : m_backend(backend)
    , m_logger(logger)
{
}

bool KeyEventPoster::isTrusted() const
{
    return m_backend.isAvailable();
}

void KeyEventPoster::postPaste()
{
    post(CommandKey::v);
}

void KeyEventPoster::postCopy()
{
    post(CommandKey::c);
}

void KeyEventPoster::post(CommandKey key)
{
    // A keystroke that could not be posted is missing: the paste then shows nothing and a
    // capture reads an empty clipboard. Only the log tells why.
    if (!m_backend.postCommandKey(key) && m_logger) {
        m_logger->log(QStringLiteral("key event FAILED: ")
            + (key == CommandKey::v ? QStringLiteral("paste") : QStringLiteral("copy")));
    }
}

} // namespace vocapel
