#include "Phone/Keyboard/ShiftState.h"

namespace vocapel {

namespace {

template <typename State> State cycled(State state)
{
    switch (state) {
    case State::off:
        return State::once;
    case State::once:
        return State::lock;
    case State::lock:
        break;
    }
    return State::off;
}

} // namespace

AlphaShift AlphaShift::tapped() const
{
    return cycled(*this);
}

AlphaShift::Applied AlphaShift::apply(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    if (m_value == off || utf8.size() != 1 || utf8[0] < 'a' || utf8[0] > 'z')
        return {text, *this};
    return {text.toUpper(), m_value == once ? AlphaShift(off) : *this};
}

void AbcShift::tap()
{
    *this = cycled(*this);
}

void AbcShift::consumeLetter()
{
    if (m_value == once)
        m_value = off;
}

} // namespace vocapel
