#pragma once

#include "Foundation/LocalizedError.h"

#include <QString>

namespace vocapel {

// Why a hotkey text is not a usable hotkey.
class HotkeyParseError final : public LocalizedError {
public:
    enum class Kind { unsupported, missingMainKey, multipleMainKeys };

    // `piece` is the offending piece of the text, possibly empty.
    static HotkeyParseError unsupported(const QString& piece) { return {Kind::unsupported, piece}; }
    static HotkeyParseError missingMainKey() { return {Kind::missingMainKey, {}}; }
    static HotkeyParseError multipleMainKeys() { return {Kind::multipleMainKeys, {}}; }

    Kind kind() const { return m_kind; }
    // Only meaningful for `unsupported`.
    const QString& piece() const { return m_piece; }

    QString description() const override;

    bool operator==(const HotkeyParseError& other) const
    {
        return m_kind == other.m_kind && m_piece == other.m_piece;
    }

private:
    HotkeyParseError(Kind kind, QString piece)
        : m_kind(kind)
        , m_piece(std::move(piece))
    {
    }

    Kind m_kind;
    QString m_piece;
};

} // namespace vocapel
