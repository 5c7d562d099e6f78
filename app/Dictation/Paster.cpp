#include "Dictation/Paster.h"

#include <QTimer>

namespace vocapel {

Paster::Paster(std::unique_ptr<PasteboardProtocol> pasteboard,
    std::unique_ptr<KeyEventPosting> keyEvents, Delays delays, QObject* parent)
    : QObject(parent)
    , m_pasteboard(std::move(pasteboard))
    , m_keyEvents(std::move(keyEvents))
    , m_delays(delays)
{
}

void Paster::captureSelection(std::function<void(QString)> done)
{
    m_pasteboard->clearContents();
    m_keyEvents->postCopy();
    QTimer::singleShot(m_delays.capture, Qt::PreciseTimer, this,
        [this, done = std::move(done)] { done(m_pasteboard->string().value_or(QString())); });
}

void Paster::copy(const QString& text)
{
    replaceClipboard(text);
}

void Paster::paste(
    const QString& text, bool restoreClipboard, std::function<void(PasteResult)> done)
{
    std::optional<QString> previous;
    if (restoreClipboard)
        previous = m_pasteboard->string();
    replaceClipboard(text);

    if (!m_keyEvents->isTrusted()) {
        // Reported from the event loop like the other outcome, so callers see one order.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(PasteResult::copiedOnly); });
        return;
    }

    QTimer::singleShot(m_delays.paste, Qt::PreciseTimer, this,
        [this, previous = std::move(previous), done = std::move(done)] {
            m_keyEvents->postPaste();
            if (previous) {
                ++m_pendingRestores;
                QTimer::singleShot(
                    m_delays.restore, Qt::PreciseTimer, this, [this, previous = *previous] {
                        --m_pendingRestores;
                        replaceClipboard(previous);
                    });
            }
            done(PasteResult::pasted);
        });
}

void Paster::replaceClipboard(const QString& text)
{
    m_pasteboard->clearContents();
    m_pasteboard->setString(text);
}

} // namespace vocapel
