#pragma once

#include "Keys/APIKeys.h"
#include "Providers/ModelCatalog.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"

#include "support/AppStateRig.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace vocapel::test {

// Real runs of the state's file transcription over the rig's fake clients, for tests that
// need its published values (processing, the file names, the fallback note) a certain way.
// Each call returns false when the run did not get where it should.
class FileTranscriptionRuns {
public:
    explicit FileTranscriptionRuns(AppStateRig& rig)
        : m_rig(rig)
    {
    }
    ~FileTranscriptionRuns() { m_rig.gemini->open(); }

    FileTranscription& files() { return m_rig.state().fileTranscription(); }

    // A file of `size` bytes (sparse after its first bytes) in a folder of the runs' own.
    QUrl file(const QString& name, qint64 size = 64)
    {
        QFile out(m_files.filePath(name));
        if (!out.open(QIODevice::WriteOnly))
            return QUrl();
        out.write(QByteArray(qMin<qint64>(size, 64), 'a'));
        if (size > 64)
            out.resize(size);
        return QUrl::fromLocalFile(out.fileName());
    }

    // Starts transcribing `name` and holds its request at the Gemini client until release();
    // the request is then answered with `text`.
    bool hold(const QString& name, const QString& text = QString())
    {
        const qsizetype before = m_rig.gemini->requestCount();
        m_rig.gemini->then([text] { return text; });
        m_rig.gemini->hold();
        files().transcribeFile(file(name));
        return files().isFileTranscriptionProcessing() && m_rig.gemini->waitForRequests(before + 1);
    }
    // Lets the held request go and waits until the run has ended.
    bool release()
    {
        m_rig.gemini->open();
        return waitUntilIdle();
    }
    // Runs `name` to its end with Gemini answering `text`.
    bool finish(const QString& name, const QString& text)
    {
        m_rig.gemini->then([text] { return text; });
        files().transcribeFile(file(name));
        return waitUntilIdle();
    }
    // Runs `name` to its end through OpenAI, whose formatting failed: the transcript `text`
    // stands in, flagged as a fallback. The state's file model and OpenAI key are as they
    // were afterwards.
    bool finishWithFallback(const QString& name, const QString& text)
    {
        const AppConfig config = m_rig.state().config();
        const std::optional<QString> key = m_rig.openAIKey;
        m_rig.openAIKey = QStringLiteral("sk-test");
        m_rig.state().keys().refreshOpenAIKeyStatus();
        AppConfig openAI = config;
        openAI.fileModel = ModelCatalog::openAIDefaultModelID();
        m_rig.state().setConfig(openAI);
        m_rig.openAI->then([text] {
            return OpenAIGenerateResult{text, text, QStringLiteral("http=429")};
        });
        files().transcribeFile(file(name));
        const bool ended = waitUntilIdle();
        m_rig.state().setConfig(config);
        m_rig.openAIKey = key;
        m_rig.state().keys().refreshOpenAIKeyStatus();
        return ended && files().fileTranscriptionUsedFallback();
    }

    bool waitUntilIdle()
    {
        return QTest::qWaitFor([&] { return !files().isFileTranscriptionProcessing(); }, 10000)
            && m_rig.waitForJobs();
    }

private:
    AppStateRig& m_rig;
    QTemporaryDir m_files;
};

} // namespace vocapel::test
