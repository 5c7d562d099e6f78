#include "Services/CGKeyEventPoster.h"

#include "platform/KeyEventBackend.h"

namespace vocapel {

CGKeyEventPoster::CGKeyEventPoster(KeyEventBackend& backend)
    : m_backend(backend)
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
    // A keystroke that could not be posted is simply missing: the paste then shows
    // nothing and a capture reads an empty clipboard.
    m_backend.postCommandKey(key);
}

} // namespace vocapel
