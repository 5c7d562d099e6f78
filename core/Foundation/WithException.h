#pragma once

#include "Foundation/ErrorDescription.h"

#include <exception>
#include <stdexcept>

namespace vocapel {

// Calls `handle` with the error `failure` holds as a std::exception; one of any other type
// is handed on as a runtime_error carrying its description ("不明なエラー").
template <typename Handle> void withException(const std::exception_ptr& failure, Handle handle)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        handle(error);
    } catch (...) {
        handle(std::runtime_error(ErrorDescription::of(std::current_exception()).toStdString()));
    }
}

} // namespace vocapel
