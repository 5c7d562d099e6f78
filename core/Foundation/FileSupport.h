#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel::FileSupport {

// Replaces the file atomically: a reader sees the old bytes or the new ones, never a
// mix. Throws FileError (writeFailed); the old file then stays as it was.
void writeAtomically(const QString& path, const QByteArray& bytes);

// The same with the bytes given in pieces, written one after the other, so that a large
// file is never copied into one buffer first.
void writeAtomically(const QString& path, const QList<QByteArray>& pieces);

// Appends at the end of the file (append mode, so concurrent writers never overwrite
// each other), creating it when missing. When the file does not end with "\n", a "\n"
// goes first, so the bytes never continue a torn last line. Throws FileError
// (writeFailed) for any failure, also when only part of the bytes was written.
void appendBytes(const QString& path, const QByteArray& bytes);

// The name of the file that writeAtomically was replacing when it gave its temporary
// file the name `name` (a plain name, in the same folder); none when `name` does not
// have that form. A temporary that outlived its save (the process was killed) keeps it.
std::optional<QString> saveTemporaryTarget(const QString& name);

// The name a damaged file is moved aside to, so that no repair overwrites the user's
// bytes: `name`, ".broken-" and the current local time as "yyyyMMdd-HHmmss".
QString brokenFileName(const QString& name);

// `path` as the user reads it, with the home folder `home` written "~". Only a whole leading
// folder counts: "/home/ann" does not shorten "/home/anna/...".
QString homeShortened(const QString& path, const QString& home);

// The file's bytes; none when it is missing or unreadable.
std::optional<QByteArray> readBytes(const QString& path);

// The file's bytes. Throws FileError: noSuchFile when it is missing, readFailed for any
// other failure.
QByteArray readAll(const QString& path);

// The bytes as UTF-8 text without a leading byte-order mark; none for invalid UTF-8.
std::optional<QString> decodeUtf8(const QByteArray& bytes);

// The file as UTF-8 text without a leading byte-order mark; none when it is missing,
// unreadable or not valid UTF-8.
std::optional<QString> readUtf8(const QString& path);

// Pretty-printed JSON with sorted keys and unescaped "/", ending with one "\n".
QByteArray prettySortedJson(const QJsonObject& object);

// The same without the final line break.
QByteArray prettySortedJsonWithoutNewline(const QJsonObject& object);

// Creates the folder with its parents. Throws FileError (createDirectoryFailed).
void makeDirectory(const QString& path);

} // namespace vocapel::FileSupport
