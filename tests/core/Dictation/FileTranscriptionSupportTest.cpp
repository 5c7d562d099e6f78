#include "Dictation/FileTranscriptionSupport.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(FileTranscriptionSupportTest, DefaultSaveFileName)
{
    const struct {
        const char* source;
        const char* name;
    } rows[] = {
        {"meeting.mp3", "meeting.txt"},
        {"/Users/u/Music/rec.final.wav", "rec.final.txt"},
        {"Meeting Notes.m4a", "Meeting Notes.txt"},
        {".m4a", "文字起こし.txt"},
        {".notes.m4a", ".notes.txt"},
        {"notes", "notes.txt"},
        {"", "文字起こし.txt"},
        {"/tmp/", "文字起こし.txt"},
        {"会議.WAV", "会議.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        EXPECT_EQ(FileTranscriptionSupport::defaultSaveFileName(QString::fromUtf8(row.source)),
            QString::fromUtf8(row.name));
    }
}

TEST(FileTranscriptionSupportTest, SavedTextHasLFLineEndsAndNoBOM)
{
    const struct {
        QString text;
        QByteArray bytes;
    } rows[] = {
        {QStringLiteral("a\r\nb\rc\n"), "a\nb\nc\n"},
        {QStringLiteral("\r\r\n\n"), "\n\n\n"},
        {QStringLiteral("こんにちは\r\n世界"), "こんにちは\n世界"},
        {QStringLiteral("\uFEFF先頭"), "\xEF\xBB\xBF先頭"},
        {QString(), QByteArray()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes.toStdString());
        EXPECT_EQ(FileTranscriptionSupport::utf8LFData(row.text), row.bytes);
    }
    EXPECT_FALSE(
        FileTranscriptionSupport::utf8LFData(QStringLiteral("文字")).startsWith("\xEF\xBB\xBF"));
}

} // namespace
