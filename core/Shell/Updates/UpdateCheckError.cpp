#include "UpdateCheckError.h"

#include "Foundation/ErrorDescription.h"
#include "Net/UrlLoadingError.h"

namespace vocapel {

UpdateCheckError UpdateCheckError::classify(const std::exception_ptr& error, int noUpdateErrorCode)
{
    try {
        std::rethrow_exception(error);
    } catch (const UpdaterError& updater) {
        if (updater.code() == noUpdateErrorCode)
            return noUpdate();
        return other(updater.description());
    } catch (const UrlLoadingError& loading) {
        if (loading.code() == noUpdateErrorCode)
            return noUpdate();
        return network();
    } catch (...) {
        return other(ErrorDescription::of(std::current_exception()));
    }
}

} // namespace vocapel
