#pragma once

#include "Foundation/TextSupport.h"

#include <QString>
#include <chrono>

namespace vocapel::LogNumbers {

// Numbers in request log lines, as printf's "%d" and "%.1f" print them.
inline QString decimal(qint64 value)
{
    return TextSupport::formatFixed(double(value), 0);
}

// How many characters (grapheme clusters) `text` has, as a decimal.
inline QString graphemes(const QString& text)
{
    return decimal(TextSupport::graphemeCount(text));
}

inline QString oneDecimal(double value)
{
    return TextSupport::formatFixed(value, 1);
}

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace vocapel::LogNumbers
