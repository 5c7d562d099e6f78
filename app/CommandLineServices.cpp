#include "CommandLineServices.h"

#include "StandardOutput.h"

#include "Services/AVAudioDurationLoader.h"
#include "Services/KeychainStore.h"
#include "Services/LiveTranscribeClient.h"
#include "Services/OpenAIClient.h"
#include "Services/OpenAIKeychainStore.h"

#include <thread>

namespace vocapel {

namespace {

constexpr double networkRetryDelay = 1.0;

} // namespace

CommandLineServices CommandLineServices::system(const ProviderOrigins& origins)
{
    CommandLineServices services;
    services.geminiKeychain = std::make_shared<KeychainStore>();
    services.openAIKeychain = std::make_shared<OpenAIKeychainStore>();
    services.makeGeminiClient = [origin = origins.gemini] {
        return std::make_unique<GeminiClient>(nullptr, networkRetryDelay, origin);
    };
    services.makeOpenAIClient
        = [origin = origins.openAI]() -> std::unique_ptr<OpenAIClientProtocol> {
        return std::make_unique<OpenAIClient>(nullptr, networkRetryDelay, origin);
    };
    services.makeLiveClient = LiveTranscribeClient::factory({}, origins.geminiLive);
    services.durationLoader = std::make_shared<AVAudioDurationLoader>();
    services.writeLine = &StandardOutput::writeLine;
    services.sleep
        = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    return services;
}

} // namespace vocapel
