#include "Services/CGKeyEventPoster.h"

#include "Services/AppLogger.h"
#include "platform/KeyEventBackend.h"

namespace vocapel {

CGKeyEventPoster::CGKeyEventPoster(KeyEventBackend& backend, AppLogger* logger)
    : m_backend(backend)
    , m_logger(logger)
{
}

bool CGKeyEventPoster::isTrusted() const
{
    return m_backend.isAvailable();
}

void CGKeyEventPoster::postPaste()
{
    post(CommandKey::v);
}

void CGKeyEventPoster::postCopy()
{
    post(CommandKey::c);
}

void CGKeyEventPoster::post(CommandKey key)
{
    // A keystroke that could not be posted is missing: the paste then shows nothing and a
    // capture reads an empty clipboard. Only the log tells why.
    if (!m_backend.postCommandKey(key) && m_logger) {
        m_logger->log(QStringLiteral("key event FAILED: ")
            + (key == CommandKey::v ? QStringLiteral("paste") : QStringLiteral("copy")));
    }
}

} // namespace vocapel
