#include "Dictation/RecordingStartBlockReason.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingStartBlockReason, MissingKeyMessage)
{
    EXPECT_EQ(message(RecordingStartBlockReason::missingAPIKey),
        QStringLiteral("APIキーが未設定です（設定ページで入力してください）"));
}
