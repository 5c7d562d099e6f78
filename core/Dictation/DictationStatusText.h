#pragma once

#include <QString>

// The status line's texts at the end of a dictation.
namespace vocapel::DictationStatusText {

// The second line when the failed recording was kept for another try.
inline QString retryHint()
{
    return QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");
}

// "✓ 1.2s「こんにちは…」": the elapsed seconds and the first 18 characters of the text,
// line breaks shown as blanks. The closing "…」" follows even a short text.
QString success(double elapsedSeconds, const QString& text);

} // namespace vocapel::DictationStatusText
