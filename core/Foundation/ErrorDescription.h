#pragma once

#include <QString>
#include <exception>

namespace vocapel::ErrorDescription {

// The error's own description: the Japanese text of the program's errors, what() of any
// other exception.
QString of(const std::exception& error);
// The same for a caught exception of any type; "不明なエラー" for one that is no
// std::exception.
QString of(const std::exception_ptr& error);

} // namespace vocapel::ErrorDescription
