#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A record could not be put into its stored form. `detail` is English, for the log.
class EncodingError : public LocalizedError {
public:
    explicit EncodingError(QString detail)
        : m_detail(std::move(detail))
    {
    }

    const QString& detail() const { return m_detail; }
    QString description() const override
    {
        return QStringLiteral("データを保存できる形式に変換できませんでした。");
    }

private:
    QString m_detail;
};

} // namespace vocapel
