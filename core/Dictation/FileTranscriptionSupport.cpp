#include "FileTranscriptionSupport.h"

namespace vocapel::FileTranscriptionSupport {

QString defaultSaveFileName(const QString& source)
{
    QString name = source.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot with no other one (".m4a") is an extension only; a leading dot with
    // another one (".notes.m4a") keeps the hidden name.
    QString base = dot == 0 ? QString() : dot > 0 ? name.left(dot) : name;
    if (base.isEmpty())
        return QStringLiteral("文字起こし.txt");
    return base + QStringLiteral(".txt");
}

QByteArray utf8LFData(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.toUtf8();
}

} // namespace vocapel::FileTranscriptionSupport
