#pragma once

#include <QString>

// Fixed texts of the missing-key warnings and refusals, shared by the home page, the
// settings page and the status line.
namespace vocapel::APIKeyMessages {

inline QString homeWarningLine1()
{
    return QStringLiteral("⚠ APIキーが設定されていません。このままでは音声入力は動きません。");
}

inline QString openAIHomeWarningLine1()
{
    return QStringLiteral("⚠ OpenAI の APIキーが設定されていません。音声入力に OpenAI "
                          "のモデルを選んでいるので、このままでは音声入力は動きません。");
}

// The second warning line is prefix + key-page link + suffix.
inline QString homeWarningLine2Prefix()
{
    return QStringLiteral("設定ページでAPIキーを入力してください（");
}

inline QString homeWarningLine2PrefixRecommended()
{
    return QStringLiteral("設定ページで OpenAI の APIキーを入力してください（");
}

inline QString homeWarningLine2Suffix()
{
    return QStringLiteral("）");
}

inline QString recordingBlocked()
{
    return QStringLiteral("APIキーが未設定です（設定ページで入力してください）");
}

inline QString openAIRecordingBlocked()
{
    return QStringLiteral("OpenAI の APIキーが未設定です（設定ページで入力してください）");
}

// The OpenAI formatting step failed and the raw transcript was used.
inline QString formattingFallback()
{
    return QStringLiteral("⚠ 整形に失敗したので、文字起こしのまま貼り付けました");
}

// Shown in place of a key prefix when no key is stored.
inline QString unsetLabel()
{
    return QStringLiteral("未設定");
}

} // namespace vocapel::APIKeyMessages
