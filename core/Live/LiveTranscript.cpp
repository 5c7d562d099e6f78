#include "LiveTranscript.h"

#include "Dictation/PromptBuilder.h"
#include "Foundation/TextSupport.h"

namespace vocapel {

LiveTranscript::LiveTranscript(QString final, QString interim, std::optional<QString> fallbackNote,
    QList<DictionaryEntry> dictionary)
    : final(std::move(final))
    , interim(std::move(interim))
    , fallbackNote(std::move(fallbackNote))
    , dictionary(std::move(dictionary))
{
    m_displayFinal = PromptBuilder::applyDictionaryHard(this->final, this->dictionary);
    m_displayInterim = PromptBuilder::applyDictionaryHard(this->interim, this->dictionary);
}

void LiveTranscript::apply(const LiveTranscribeEvent& event)
{
    if (const auto* piece = std::get_if<LiveFinal>(&event)) {
        final += piece->text;
        interim.clear();
        m_displayFinal = PromptBuilder::applyDictionaryHard(final, dictionary);
        m_displayInterim.clear();
        return;
    }
    if (const auto* provisional = std::get_if<LiveInterim>(&event)) {
        QString text = provisional->text;
        // The service repeats the confirmed text at the start of the provisional one.
        // The prefix must end on a character boundary to count.
        if (TextSupport::prefixGraphemes(text, TextSupport::graphemeCount(final)) == final)
            text.remove(0, final.size());
        interim = text;
        m_displayInterim = PromptBuilder::applyDictionaryHard(interim, dictionary);
    }
}

QString LiveTranscript::assembledText() const
{
    return TextSupport::trimmed(m_displayFinal + m_displayInterim);
}

} // namespace vocapel
