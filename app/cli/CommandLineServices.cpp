#include "CommandLineServices.h"

#include "StandardOutput.h"

#include "Audio/Encoding/AudioDurationLoader.h"
#include "Live/LiveTranscribeClient.h"
#include "Net/QtHttpSession.h"
#include "Providers/OpenAI/OpenAIClient.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "platform/PlatformServices.h"

#include <thread>

namespace vocapel {

CommandLineServices CommandLineServices::system(const ProviderOrigins& origins)
{
    // One session and one password store serve every client and key store of the run.
    const std::shared_ptr<LowDelaySockets> sockets = createLowDelaySockets();
    const std::shared_ptr<HTTPSession> http = std::make_shared<QtHttpSession>(sockets);
    const std::shared_ptr<KeychainBackend> keychain = createKeychainBackend();
    CommandLineServices services;
    services.geminiKeychain = std::make_shared<KeychainStore>(std::nullopt, keychain);
    services.openAIKeychain = std::make_shared<OpenAIKeychainStore>(keychain);
    services.makeGeminiClient = [http, origin = origins.gemini] {
        return std::make_unique<GeminiClient>(http, GeminiClient::defaultNetworkRetryDelay, origin);
    };
    services.makeOpenAIClient
        = [http, origin = origins.openAI]() -> std::unique_ptr<OpenAIClientProtocol> {
        return std::make_unique<OpenAIClient>(http, OpenAIClient::defaultNetworkRetryDelay, origin);
    };
    services.makeLiveClient = LiveTranscribeClient::factory({}, origins.geminiLive, sockets);
    services.durationLoader = std::make_shared<AudioDurationLoader>();
    services.writeLine = &StandardOutput::writeLine;
    services.sleep
        = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    return services;
}

} // namespace vocapel
