#include "Foundation/ErrorDescription.h"

#include "Foundation/LocalizedError.h"

namespace vocapel::ErrorDescription {

QString of(const std::exception& error)
{
    if (const auto* localized = dynamic_cast<const LocalizedError*>(&error))
        return localized->description();
    return QString::fromUtf8(error.what());
}

QString of(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return of(caught);
    } catch (...) {
        return QStringLiteral("不明なエラー");
    }
}

} // namespace vocapel::ErrorDescription
