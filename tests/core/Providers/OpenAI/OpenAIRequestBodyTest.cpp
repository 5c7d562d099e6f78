#include "Providers/OpenAI/OpenAIRequestBody.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString boundary = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QByteArray audio("\x00\r\xff", 3);

// The fixture's body with its placeholder replaced by `boundary`.
QByteArray fixtureBody(const QString& withBoundary)
{
    QFile file(QStringLiteral(VOCAPEL_FIXTURES_DIR "/openai/transcription-with-hint.multipart"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().replace("@BOUNDARY@", withBoundary.toUtf8());
}

} // namespace

TEST(OpenAIRequestBody, AcceptsExactlyTheFiveAudioTypes)
{
    struct Case {
        const char* mimeType;
        std::optional<QString> extension;
    };
    const Case cases[] = {
        {"audio/wav", "wav"},
        {"audio/mp3", "mp3"},
        {"audio/mpeg", "mp3"},
        {"audio/m4a", "m4a"},
        {"audio/mp4", "m4a"},
        {"audio/x-wav", {}},
        {"AUDIO/WAV", {}},
        {"audio/wav ", {}},
        {"audio/ogg", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mimeType);
        EXPECT_EQ(OpenAIRequestBody::fileExtension(c.mimeType), c.extension);
    }
}

TEST(OpenAIRequestBody, BoundaryIsAFreshUpperCaseUUID)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = OpenAIRequestBody::newBoundary();
    const QString second = OpenAIRequestBody::newBoundary();
    EXPECT_TRUE(uuid.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(OpenAIRequestBody::multipartContentType(first),
        "multipart/form-data; boundary=" + first.toUtf8());
}

TEST(OpenAIRequestBody, TranscriptionBodyIsByteExact)
{
    const QByteArray withHint = OpenAIRequestBody::transcription(
        boundary, QStringLiteral("東京都、ボカペル"), audio, "audio/m4a", "m4a");
    EXPECT_EQ(withHint, fixtureBody(boundary));

    // Without a hint the prompt part is left out and nothing else changes.
    const QByteArray promptPart = "--" + boundary.toUtf8()
        + "\r\nContent-Disposition: form-data; name=\"prompt\"\r\n\r\n"
        + QStringLiteral("東京都、ボカペル").toUtf8() + "\r\n";
    QByteArray expected = fixtureBody(boundary);
    ASSERT_TRUE(expected.contains(promptPart));
    expected.replace(promptPart, QByteArray());
    EXPECT_EQ(
        OpenAIRequestBody::transcription(boundary, QString(), audio, "audio/m4a", "m4a"), expected);
}

TEST(OpenAIRequestBody, FormattingBodyHandsOverTheTranscript)
{
    const QByteArray body = OpenAIRequestBody::formatting(QStringLiteral("gpt-6-luna"),
        QStringLiteral("整形して"), QStringLiteral("えーと、今日は\"晴れ\"です"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonObject expected{
        {"model", "gpt-6-luna"},
        {"reasoning_effort", "none"},
        {"messages",
            QJsonArray{
                QJsonObject{{"role", "system"},
                    {"content",
                        QStringLiteral("整形して\n\n")
                            + OpenAIRequestBody::transcriptHandoffNote()}},
                QJsonObject{{"role", "user"},
                    {"content", QStringLiteral("【文字起こし原稿】\nえーと、今日は\"晴れ\"です")}},
            }},
    };
    EXPECT_EQ(document.object(), expected);
    EXPECT_TRUE(OpenAIRequestBody::transcriptHandoffNote().startsWith("【今回の入力について】"));
    EXPECT_TRUE(OpenAIRequestBody::transcriptHandoffNote().endsWith("本文の文字列だけを書く。"));
}
