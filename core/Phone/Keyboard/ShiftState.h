#pragma once

#include <QString>

namespace vocapel {

// The a/A key of the alphabet twelve-key layer: off, one capital, or caps lock.
class AlphaShift {
public:
    enum Value { off, once, lock };

    struct Applied;

    constexpr AlphaShift(Value value = off)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    AlphaShift tapped() const;
    // Upper-cases a single letter a to z while shifted; a one-shot shift is used up by
    // it. Other texts pass unchanged and leave the state alone.
    Applied apply(const QString& text) const;

private:
    Value m_value;
};

struct AlphaShift::Applied {
    QString text;
    AlphaShift state;
};

// The shift key of the QWERTY layer.
class AbcShift {
public:
    enum Value { off, once, lock };

    constexpr AbcShift(Value value = off)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    void tap();
    // A typed letter ends a one-shot shift.
    void consumeLetter();
    bool isUpper() const { return m_value != off; }

private:
    Value m_value;
};

} // namespace vocapel
