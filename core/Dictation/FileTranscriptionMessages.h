#pragma once

#include <QString>

// The user texts of the file transcription; each begins with the warning sign.
namespace vocapel::FileTranscriptionMessages {

inline QString missingAPIKey()
{
    return QStringLiteral("⚠ APIキーが設定されていません。設定ページで入力してください");
}

inline QString missingOpenAIAPIKey()
{
    return QStringLiteral("⚠ OpenAI の APIキーが設定されていません。設定ページで入力してください");
}

inline QString unsupportedFormat()
{
    return QStringLiteral("⚠ 対応していないファイル形式です（mp3 / wav / m4a に対応しています）");
}

inline QString fileTooLarge()
{
    return QStringLiteral("⚠ ファイルが大きすぎます（上限 "
                          "15MB）。長い録音は m4a などの圧縮形式に変換すると収まりやすいです");
}

inline QString unrecognized()
{
    return QStringLiteral(
        "⚠ 音声を認識できませんでした（声が小さいか、雑音だけの可能性があります）");
}

} // namespace vocapel::FileTranscriptionMessages
