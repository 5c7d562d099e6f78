#pragma once

#include "Dictation/PasteboardProtocol.h"
#include "fakes/PasteEventLog.h"

namespace vocapel::test {

// A clipboard in memory. Logs "clear" and "set:<text>".
class FakePasteboard final : public PasteboardProtocol {
public:
    explicit FakePasteboard(PasteEventLog& log)
        : m_log(log)
    {
    }

    std::optional<QString> string() const override { return m_text; }
    void clearContents() override
    {
        m_log.add(QStringLiteral("clear"));
        m_text.reset();
        m_holdsImage = false;
    }
    void setString(const QString& text) override
    {
        m_log.add(QStringLiteral("set:") + text);
        m_text = text;
    }

    // What another program put there, without logging.
    void holdText(const QString& text) { m_text = text, m_holdsImage = false; }
    void holdImage() { m_text.reset(), m_holdsImage = true; }
    bool holdsImage() const { return m_holdsImage; }

private:
    PasteEventLog& m_log;
    std::optional<QString> m_text;
    bool m_holdsImage = false;
};

} // namespace vocapel::test
