#pragma once

// GoogleMock doubles of the platform interfaces. Use StrictMock<> where a test must prove
// that an operation is NOT called, NiceMock<> where calls are only incidental.

#include "Audio/Encoding/AudioDurationLoading.h"
#include "Audio/Encoding/RecordingAudioWriting.h"
#include "Audio/InputDeviceListing.h"
#include "Audio/OutputMuting.h"
#include "Audio/RecorderProtocol.h"
#include "Dictation/Pasting.h"
#include "Net/HTTPSession.h"
#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Providers/Keys/APIKeyTesterProtocol.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "Shell/WorkspaceOpening.h"
#include "Storage/KeychainStoreProtocol.h"

#include <gmock/gmock.h>

namespace vocapel::test {

class MockHTTPSession : public HTTPSession {
public:
    MOCK_METHOD(HttpResult, data, (const HttpRequest& request), (override));
};

class MockInputDeviceListing : public InputDeviceListing {
public:
    MOCK_METHOD(QList<AudioInputDevice>, inputDevices, (), (override));
    MOCK_METHOD(quint32, defaultInputDeviceID, (), (override));
};

class MockOutputMuting : public OutputMuting {
public:
    MOCK_METHOD(bool, isDefaultOutputMuted, (), (override));
    MOCK_METHOD(void, setDefaultOutputMuted, (bool muted), (override));
};

class MockRecorder : public RecorderProtocol {
public:
    MOCK_METHOD(void, start,
        (const QString& inputDeviceUID, LevelCallback onLevel, ChunkCallback onChunk), (override));
    MOCK_METHOD(RecordedAudio, stop, (), (override));
};

class MockPasting : public Pasting {
public:
    MOCK_METHOD(void, captureSelection, (std::function<void(QString)> done), (override));
    MOCK_METHOD(void, copy, (const QString& text), (override));
    MOCK_METHOD(void, paste,
        (const QString& text, bool restoreClipboard, std::function<void(PasteResult)> done),
        (override));
};

class MockWorkspaceOpening : public WorkspaceOpening {
public:
    MOCK_METHOD(bool, open, (const QUrl& url), (override));
    MOCK_METHOD(void, openApplication, (const QUrl& at), (override));
};

class MockKeychainStore : public KeychainStoreProtocol {
public:
    MOCK_METHOD(std::optional<QString>, value, (), (override));
    MOCK_METHOD(void, set, (const QString& key), (override));
};

class MockRecordingAudioWriting : public RecordingAudioWriting {
public:
    MOCK_METHOD(void, writeM4A, (const QByteArray& wavData, const QUrl& to), (override));
};

class MockGeminiClient : public GeminiClientProtocol {
public:
    using GeminiClientProtocol::generate;
    MOCK_METHOD(QString, generate,
        (const QByteArray& audio, const QString& mimeType, const QString& prompt,
            const QString& model, const QString& apiKey),
        (override));
};

class MockOpenAIClient : public OpenAIClientProtocol {
public:
    MOCK_METHOD(OpenAIGenerateResult, generate,
        (const QByteArray& audio, const QString& mimeType, const QString& prompt,
            const QString& transcribeHint, const QString& model, const QString& apiKey,
            const GeminiGenerateContext& context),
        (override));
};

class MockAPIKeyTester : public APIKeyTesterProtocol {
public:
    MOCK_METHOD(
        APIKeyTestResult, test, (ModelProvider provider, const QString& apiKey), (override));
};

class MockAudioDurationLoading : public AudioDurationLoading {
public:
    MOCK_METHOD(double, duration, (const QUrl& url), (override));
};

} // namespace vocapel::test
