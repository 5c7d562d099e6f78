#include "support/SpokenJapanese.h"

#include "support/ExternalTool.h"

#include <QFile>
#include <QtEndian>

namespace vocapel::test {

namespace {

// Seconds of sound in a 16-bit mono WAV file as espeak-ng writes it.
double wavSeconds(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wav = file.readAll();
    if (wav.size() < 44)
        return 0;
    const auto rate = qFromLittleEndian<quint32>(wav.constData() + 24);
    return rate == 0 ? 0 : double((wav.size() - 44) / 2) / rate;
}

} // namespace

SpokenJapanese SpokenJapanese::make(const QString& path, const QString& text, QString* error)
{
    const ToolRun made = runTool(QStringLiteral("espeak-ng"),
        {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("-w"), path, text});
    if (made.exitCode != 0) {
        *error = QString::fromUtf8(made.standardError);
        return {path, 0};
    }
    return {path, wavSeconds(path)};
}

bool SpokenJapanese::playIntoMicrophone(QString* error) const
{
    const ToolRun played = runTool(QStringLiteral("paplay"),
        {QStringLiteral("-d"), QStringLiteral("vsink"), QStringLiteral("--latency-msec=20"), path});
    if (played.exitCode != 0)
        *error = QString::fromUtf8(played.standardError);
    return played.exitCode == 0;
}

} // namespace vocapel::test
