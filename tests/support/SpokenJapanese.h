#pragma once

#include <QString>

namespace vocapel::test {

// Japanese speech made by espeak-ng, for tests that record through the sound server of the
// test run: what is played into "vsink" is what the microphone hears.
struct SpokenJapanese {
    QString path;
    // The length of the speech in the file.
    double seconds = 0;

    // Writes `text` spoken to `path`; an empty result (seconds 0) when espeak-ng failed,
    // with the reason in `error`.
    static SpokenJapanese make(const QString& path, const QString& text, QString* error);
    // Plays the speech into the microphone's source and returns once it has been played;
    // false with the reason in `error` when paplay failed.
    bool playIntoMicrophone(QString* error) const;
};

} // namespace vocapel::test
