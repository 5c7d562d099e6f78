#pragma once

#include <exception>

namespace vocapel {

// An error that is one case of a small enumeration and carries no message text (the
// screens word it). `Cases` declares `enum Kind` and `static const char* name(Kind)`; its
// enumerators are reachable through the error type (`ValidationError::emptyText`).
template <typename Cases> class CaseError : public std::exception, public Cases {
public:
    using Kind = typename Cases::Kind;

    CaseError(Kind kind)
        : m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }
    bool operator==(Kind kind) const { return m_kind == kind; }
    // The case's name, for logs and test output.
    const char* what() const noexcept override { return Cases::name(m_kind); }

private:
    Kind m_kind;
};

} // namespace vocapel
