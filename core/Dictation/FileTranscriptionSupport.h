#pragma once

#include <QByteArray>
#include <QString>

namespace vocapel::FileTranscriptionSupport {

// The proposed name of the saved text: the source's name without its last extension and
// with ".txt"; "文字起こし.txt" when nothing of the name is left (".m4a", "").
QString defaultSaveFileName(const QString& source);

// The text as UTF-8 without a byte-order mark, every CR LF and lone CR made LF.
QByteArray utf8LFData(const QString& text);

} // namespace vocapel::FileTranscriptionSupport
