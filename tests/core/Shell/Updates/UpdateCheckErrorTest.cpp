#include "Shell/Updates/UpdateCheckError.h"
#include "Foundation/FileError.h"
#include "Net/UrlLoadingError.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vocapel;

TEST(UpdateCheckError, CodeFirstThenTransportThenDescription)
{
    struct Case {
        const char* name;
        std::exception_ptr error;
        UpdateCheckError expected;
    };
    const Case cases[] = {
        {"updater's no-update code", std::make_exception_ptr(UpdaterError(1001, "none")),
            UpdateCheckError::noUpdate()},
        {"transport error with that code", std::make_exception_ptr(UrlLoadingError(1001)),
            UpdateCheckError::noUpdate()},
        {"time-out", std::make_exception_ptr(UrlLoadingError(UrlLoadingError::TimedOut)),
            UpdateCheckError::network()},
        {"refused", std::make_exception_ptr(UrlLoadingError(UrlLoadingError::CannotConnectToHost)),
            UpdateCheckError::network()},
        {"updater's other code", std::make_exception_ptr(UpdaterError(404, "見つかりません")),
            UpdateCheckError::other("見つかりません")},
        {"any other error", std::make_exception_ptr(std::runtime_error("broken")),
            UpdateCheckError::other("broken")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateCheckError::classify(c.error, 1001), c.expected) << c.name;
}

TEST(UpdateCheckError, OtherCarriesTheProgramsOwnDescription)
{
    const FileError error(FileError::Kind::readFailed, "/x");
    const UpdateCheckError classified
        = UpdateCheckError::classify(std::make_exception_ptr(error), 1001);
    EXPECT_EQ(classified.kind, UpdateCheckError::Kind::other);
    EXPECT_EQ(classified.text, error.description());
}
