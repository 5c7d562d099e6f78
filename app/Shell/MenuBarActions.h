#pragma once

#include <QObject>
#include <QPointer>

namespace vocapel {

class AppState;

// The status menu's file transcription item: the file transcription page in the main
// window. Holds the state weakly.
class MenuBarFileTranscriptionAction : public QObject {
    Q_OBJECT

public:
    explicit MenuBarFileTranscriptionAction(AppState& state, QObject* parent = nullptr);
    void showFileTranscription();

    QPointer<AppState> state;
};

// The status menu's screenshot item. Holds the state weakly.
class MenuBarScreenshotAction : public QObject {
    Q_OBJECT

public:
    explicit MenuBarScreenshotAction(AppState& state, QObject* parent = nullptr);
    void startScreenshot();

    QPointer<AppState> state;
};

} // namespace vocapel
