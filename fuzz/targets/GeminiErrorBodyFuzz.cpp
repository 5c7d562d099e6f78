// Any body a Gemini failure may carry: the reader never fails and keeps the body whole.
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int status = 400 + input.takeByte() % 200;
    const QString body = QString::fromUtf8(input.rest());
    withoutExceptions([&] {
        const GeminiHTTPErrorResponse response = GeminiHTTPErrorResponse::parse(status, body);
        FUZZ_EXPECT(response.httpStatus == status);
        FUZZ_EXPECT(response.rawBody == body);
        if (response.message)
            FUZZ_EXPECT(body.size() >= 2);
    });
    return 0;
}
