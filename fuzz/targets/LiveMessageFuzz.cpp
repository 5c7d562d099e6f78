// Any message the live service may send: reading it never fails.
#include "Live/LiveTranscribeMessage.h"
#include "support/FuzzSupport.h"

using namespace vocapel;
using namespace vocapel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    withoutExceptions([&] { LiveTranscribeMessage::parse(message); });
    return 0;
}
