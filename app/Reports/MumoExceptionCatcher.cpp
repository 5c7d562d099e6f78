#include "MumoExceptionCatcher.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace vocapel {

namespace {

QString demangledTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
    return QString::fromUtf8(type.name());
}

} // namespace

std::optional<MumoNativeError> MumoExceptionCatcher::tryBlock(const std::function<void()>& block)
{
    try {
        block();
    } catch (const std::exception& exception) {
        const char* what = exception.what();
        return MumoNativeError{
            demangledTypeName(typeid(exception)), what ? QString::fromUtf8(what) : QString()};
    }
    return std::nullopt;
}

} // namespace vocapel
