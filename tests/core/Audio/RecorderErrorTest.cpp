#include "Audio/RecorderError.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QString repeated(const QString& cluster, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += cluster;
    return text;
}

QString engineText(const QString& shownReason)
{
    return QStringLiteral("⚠ マイクを開始できませんでした（") + shownReason
        + QStringLiteral("）。別のマイクを選ぶか、アプリを再起動してください");
}

} // namespace

TEST(RecorderError, EngineReasonIsCutToEightyUserPerceivedCharacters)
{
    // "が" written as か + combining voiced mark, a family emoji of five code points, and
    // a flag of two: each is one character however many UTF-16 units it takes.
    const QString decomposed = QStringLiteral("か\u3099");
    const QString family = QStringLiteral("👨‍👩‍👧");
    const QString flag = QStringLiteral("🇯🇵");
    struct Case {
        const char* name;
        QString reason;
        QString shown;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"short", QStringLiteral("device busy"), QStringLiteral("device busy")},
        {"exactly 80", repeated(QStringLiteral("a"), 80), repeated(QStringLiteral("a"), 80)},
        {"100 ascii", repeated(QStringLiteral("x"), 100), repeated(QStringLiteral("x"), 80)},
        {"100 combined", repeated(decomposed, 100), repeated(decomposed, 80)},
        {"100 emoji", repeated(family, 50) + repeated(flag, 50),
            repeated(family, 50) + repeated(flag, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecorderError::audioEngineException(c.reason).description(), engineText(c.shown));
    }
}

TEST(RecorderError, FixedCasesHaveTheirTexts)
{
    EXPECT_EQ(RecorderError::permissionDenied().description(),
        QStringLiteral("マイクの使用が許可されていません"));
    EXPECT_EQ(
        RecorderError::formatUnavailable().description(), QStringLiteral("マイクを開けません"));
    EXPECT_EQ(RecorderError::converterUnavailable().description(),
        QStringLiteral("音声を16kHzへ変換できません"));
}
