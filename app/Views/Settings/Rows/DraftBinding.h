#pragma once

#include <QString>
#include <functional>

namespace vocapel {

// A value a settings row both shows and writes, usually a field of the settings draft. The
// card that builds the row supplies both ends; the row reads again on every refresh.
template <typename T> struct DraftBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

using TextBinding = DraftBinding<QString>;
using BoolBinding = DraftBinding<bool>;

} // namespace vocapel
