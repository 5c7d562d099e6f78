#pragma once

#include <QSettings>
#include <QString>
#include <functional>
#include <memory>

// The program's user defaults (QSettings), opened in this one place so that no write ever
// replaces a settings file that did not read cleanly.
namespace vocapel::UserDefaults {

using LogSink = std::function<void(const QString&)>;

// The program's own settings: QSettings' file for the application's names. A file that did
// not read cleanly is first moved aside under FileSupport::brokenFileName, with a line to
// `log`, and the settings start empty: a later write makes a fresh file instead of
// replacing the user's bytes with what little could be read of them. When the file cannot
// be moved, this run's settings live in memory only and the file is left as it is.
std::unique_ptr<QSettings> open(const LogSink& log);

// The same for the INI file at `path`.
std::unique_ptr<QSettings> open(const QString& path, const LogSink& log);

// The user's settings file behind `settings`: its file, or for settings that live in memory
// only, the file they stand in for.
QString fileName(const QSettings& settings);

// Whether the settings' file read cleanly: Qt reports no error and an INI file is text as
// Qt writes it, UTF-8 with every control character but the line ends escaped. Qt alone is
// not enough: it reads most damaged INI files without an error, as keys made of whatever
// the bytes hold.
bool readCleanly(const QSettings& settings);

} // namespace vocapel::UserDefaults
