#include "support/AppStateRig.h"
#include "Dictation/DictationSession.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioOperationError.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/OutputMuter.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Launch/DesktopServices.h"
#include "Storage/AppLogger.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeLiveClients.h"
#include "fakes/FakeScreen.h"
#include "support/TestAudio.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace vocapel::test {

using ::testing::NiceMock;

AppStateRig::AppStateRig()
{
    store = std::make_shared<DataStore>(dir.path(), uploadWriter);
}

AppStateRig::~AppStateRig()
{
    // A test that ends while a dictation's job still runs must not leave that job holding
    // the rig's mocks past the test's end (gMock reports them as leaked at exit).
    waitForJobs();
}

bool AppStateRig::waitForJobs()
{
    return !m_state
        || QTest::qWaitFor([this] { return m_state->jobs().activeCount() == 0; }, 10000);
}

bool AppStateRig::startRecording(RecordingMode mode)
{
    m_state->dictation().handleHotkeyPressed(mode, clock.referenceSeconds());
    return QTest::qWaitFor(
        [this] { return m_state->dictation().phase().is<AppPhase::Recording>(); }, 5000);
}

AppState& AppStateRig::make(const AppConfig& config, RealServices real)
{
    store->saveConfig(config);
    m_state = std::make_unique<AppState>(services(real));
    return *m_state;
}

AppServices AppStateRig::services(RealServices real)
{
    // Each key store reads and writes the rig's field.
    auto keychain = [this](std::optional<QString>* key) {
        auto item = std::make_shared<NiceMock<MockKeychainStore>>();
        ON_CALL(*item, value()).WillByDefault([key] { return *key; });
        ON_CALL(*item, set(::testing::_)).WillByDefault([this, key](const QString& value) {
            if (failKeyWrites)
                throw keyWriteError();
            *key = value;
        });
        return item;
    };
    std::shared_ptr<InputDeviceListing> listing;
    if (real.devices) {
        listing = std::make_shared<AudioDeviceManager>();
    } else {
        auto mock = std::make_shared<NiceMock<MockInputDeviceListing>>();
        ON_CALL(*mock, inputDevices()).WillByDefault([this] {
            if (devicesFail)
                throw AudioOperationError(QStringLiteral("オーディオデバイス一覧の取得"), -1);
            return devices;
        });
        listing = mock;
    }
    std::shared_ptr<OutputMuting> muterService
        = outputMuterService ? outputMuterService : std::shared_ptr<OutputMuting>(muter);
    if (real.muter)
        muterService = std::make_shared<OutputMuter>(pulseMute);
    std::shared_ptr<RecordingAudioWriting> writer = uploadWriter;
    if (real.audioWriter) {
        writer = std::make_shared<M4ARecordingWriter>();
        store = std::make_shared<DataStore>(dir.path(), writer);
    }
    PlatformServices& desktop = real.platform ? *real.platform : platform;

    AppServices services;
    services.store = store;
    services.logger = store->logger();
    services.inputDevices = listing;
    services.recorder
        = real.recorder ? DesktopServices::recorder(listing, services.logger) : recorder;
    services.outputMuter = muterService;
    services.outputMuteWorker = outputMuteWorker;
    services.sound = soundService ? soundService : sound;
    services.audioUploadWriter = writer;
    services.audioDurationLoader = durationLoader;
    services.paster = real.paster ? DesktopServices::paster(desktop, services.logger)
                                  : std::shared_ptr<Pasting>(paster);
    services.gemini = real.gemini ? real.gemini : std::shared_ptr<GeminiClientProtocol>(gemini);
    services.openAI = real.openAI ? real.openAI : std::shared_ptr<OpenAIClientProtocol>(openAI);
    services.geminiKeychain = keychain(&geminiKey);
    services.openAIKeychain = keychain(&openAIKey);
    services.keyTester = keyTester;
    auto liveClients = std::make_shared<FakeLiveClients>();
    liveClients->make = [this](const QString& key) { return liveClientFactory(key); };
    services.liveClients = liveClients;
    services.hotkeys = hotkeys;
    services.fnMonitor = fnMonitor;
    services.captureTap = captureTap;
    services.systemShortcuts = DesktopServices::systemShortcuts();
    services.activity = activityService ? activityService : activity;
    services.loginItems = loginItemService ? loginItemService : loginItems;
    services.workspace = workspaceService ? workspaceService : workspace;
    services.launcherStore = launcherStore;
    services.timer = timer;
    services.settingsPanels = settingsPanels;
    services.screenCapturePermission = screenCapture;
    services.screenshots = screenshots;
    services.screenshotSession = screenshotSession;
    services.screenshotPopup = screenshotPopup;
    services.screenshotEditor = screenshotEditor;
    services.alerts = alerts;
    services.platform = &desktop;
    services.clock = std::make_shared<FakeClock>(clock);
    services.screen = screen;
    services.errorReport = errorReport;
    return services;
}

QStringList AppStateRig::logLines() const
{
    return logLinesIn(dir.path());
}

QStringList AppStateRig::logLinesIn(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("vocapel.log")));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Each line begins with "yyyy-MM-dd HH:mm:ss ".
    constexpr qsizetype timestampLength = 20;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            lines.append(line.mid(timestampLength));
    }
    return lines;
}

QStringList AppStateRig::newLogLines()
{
    const QStringList lines = logLines();
    const QStringList fresh = lines.mid(m_readLines);
    m_readLines = lines.size();
    return fresh;
}

RecordedAudio AppStateRig::tone(double seconds)
{
    return {toneWav(16000, 1, seconds), seconds};
}

RecordedAudio AppStateRig::silence(double seconds)
{
    const QByteArray body(qsizetype(seconds * 16000) * 2, '\0');
    return {wavFile(body, 16000, 1, SampleEncoding::signed16), seconds};
}

} // namespace vocapel::test
