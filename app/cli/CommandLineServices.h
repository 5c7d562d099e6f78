#pragma once

#include "Audio/Encoding/AudioDurationLoading.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "ProviderOrigins.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "Storage/KeychainStoreProtocol.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace vocapel {

// What the command-line probes reach outside the data directory: the two key stores, the
// AI clients, the audio-length loader, standard output and the clock's sleep. `system()`
// gives the real ones; tests put local stand-ins in their place.
struct CommandLineServices {
    using LineWriter = std::function<void(const QString& line)>;
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    std::shared_ptr<KeychainStoreProtocol> geminiKeychain;
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain;
    // Each call makes a new client over the run's one HTTP session, with a 1.0 s network
    // retry delay.
    std::function<std::unique_ptr<GeminiClient>()> makeGeminiClient;
    std::function<std::unique_ptr<OpenAIClientProtocol>()> makeOpenAIClient;
    // Live sessions without a logger.
    LiveClientFactory makeLiveClient;
    std::shared_ptr<AudioDurationLoading> durationLoader;
    // One line of the probe's output.
    LineWriter writeLine;
    // Waits; an interrupted wait simply ends early.
    Sleep sleep;

    // The keyring's items, clients talking to `origins`, standard output.
    static CommandLineServices system(const ProviderOrigins& origins);
};

} // namespace vocapel
