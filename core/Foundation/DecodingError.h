#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A stored record could not be decoded at all (a tolerant decoder only throws this when
// the value as a whole has the wrong shape). `detail` is English, for the log.
class DecodingError : public LocalizedError {
public:
    enum class Kind { typeMismatch, dataCorrupted };

    DecodingError(Kind kind, QString detail)
        : m_kind(kind)
        , m_detail(std::move(detail))
    {
    }

    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }
    QString description() const override
    {
        return QStringLiteral("データが正しいフォーマットでないため、読み込めませんでした。");
    }

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace vocapel
