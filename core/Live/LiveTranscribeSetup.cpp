#include "LiveTranscribeSetup.h"

#include "Foundation/TextSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace vocapel::LiveTranscribeSetup {

QStringList vocabulary(const QList<DictionaryEntry>& entries)
{
    QStringList words;
    QSet<QString> taken;
    for (const DictionaryEntry& entry : entries) {
        const QString word = TextSupport::trimmed(entry.surface);
        if (word.isEmpty() || taken.contains(word))
            continue;
        taken.insert(word);
        words.append(word);
        if (words.size() == maxVocabulary)
            break;
    }
    return words;
}

QByteArray json(const QStringList& vocabulary, const QString& mode)
{
    QJsonObject transcription;
    transcription.insert(QStringLiteral("languageCodes"), QJsonArray{QStringLiteral("ja-JP")});
    transcription.insert(QStringLiteral("mode"), mode);
    if (!vocabulary.isEmpty()) {
        QJsonArray words;
        for (const QString& word : vocabulary.mid(0, maxVocabulary))
            words.append(word);
        transcription.insert(QStringLiteral("customVocabulary"), words);
    }

    QJsonObject activityDetection;
    activityDetection.insert(QStringLiteral("disabled"), false);
    QJsonObject realtimeInputConfig;
    realtimeInputConfig.insert(QStringLiteral("automaticActivityDetection"), activityDetection);

    QJsonObject generationConfig;
    generationConfig.insert(
        QStringLiteral("responseModalities"), QJsonArray{QStringLiteral("TEXT")});

    QJsonObject setup;
    setup.insert(QStringLiteral("model"), QStringLiteral("models/gemini-3.5-transcribe-live"));
    setup.insert(QStringLiteral("generationConfig"), generationConfig);
    setup.insert(QStringLiteral("inputAudioTranscription"), transcription);
    setup.insert(QStringLiteral("realtimeInputConfig"), realtimeInputConfig);

    QJsonObject message;
    message.insert(QStringLiteral("setup"), setup);
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

} // namespace vocapel::LiveTranscribeSetup
