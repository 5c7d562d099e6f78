// Any answer the Gemini service may send, through the client the program uses: the call
// gives text or fails with the client's own error, and no log line or error text ever
// holds the API key.
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Gemini/GeminiError.h"
#include "support/FuzzSupport.h"
#include "support/ScriptedSession.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    auto session = std::make_shared<ScriptedSession>();
    session->add(input);
    ClientOutput output(QStringLiteral("AIzaFuzzKeyThatMustStayHidden"));
    GeminiClient client(session, std::chrono::milliseconds(0));
    withoutExceptions([&] {
        try {
            client.generate(QByteArray(64, 'a'), QStringLiteral("audio/m4a"),
                QStringLiteral("prompt"), QStringLiteral("default"), output.apiKey(),
                output.context());
        } catch (const GeminiError& error) {
            output.add(error.description());
        }
    });
    output.expectNoKey();
    return 0;
}
