#pragma once

#include "Foundation/LocalizedError.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/ModelCatalog.h"

namespace vocapel {

// The phone app could not start a transcription: the chosen model's provider has no
// API key.
class PhoneAPIKeyMissingError : public LocalizedError {
public:
    explicit PhoneAPIKeyMissingError(ModelProvider provider)
        : m_provider(provider)
    {
    }

    ModelProvider provider() const { return m_provider; }

    QString description() const override
    {
        return m_provider == ModelProvider::openai ? APIKeyMessages::openAIRecordingBlocked()
                                                   : APIKeyMessages::recordingBlocked();
    }

    bool operator==(const PhoneAPIKeyMissingError& other) const
    {
        return m_provider == other.m_provider;
    }

private:
    ModelProvider m_provider;
};

} // namespace vocapel
