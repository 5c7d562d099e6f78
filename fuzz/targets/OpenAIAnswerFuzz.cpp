// Any pair of answers the OpenAI service may send (the transcription, then the formatting),
// through the client the program uses: the call gives text or fails with the client's own
// error, and no log line or error text ever holds the API key.
#include "Providers/OpenAI/OpenAIClient.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "support/FuzzSupport.h"
#include "support/ScriptedSession.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    auto session = std::make_shared<ScriptedSession>();
    session->add(input);
    session->add(input);
    ClientOutput output(QStringLiteral("sk-fuzz-key-that-must-stay-hidden"));
    OpenAIClient client(session, std::chrono::milliseconds(0));
    withoutExceptions([&] {
        try {
            const OpenAIGenerateResult result = client.generate(QByteArray(64, 'a'),
                QStringLiteral("audio/m4a"), QStringLiteral("prompt"), QStringLiteral("hint"),
                QStringLiteral("gpt-6-luna"), output.apiKey(), output.context());
            if (result.formattingError)
                FUZZ_EXPECT(result.text == result.transcript);
        } catch (const OpenAIError& error) {
            output.add(error.description());
        }
    });
    output.expectNoKey();
    return 0;
}
