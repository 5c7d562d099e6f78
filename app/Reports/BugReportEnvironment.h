#pragma once

#include <QByteArray>
#include <QString>

namespace vocapel::BugReportEnvironment {

// The machine for a report's "os" field: the operating system's name and version with the
// kernel version, then " (" + the hardware model + ")" when the firmware names one.
QString os();

// The same with the model read from `modelFile` (the DMI product name by default); an
// unreadable or blank file leaves the model out.
QString os(const QString& modelFile);

// `version` + " (" + `model` up to its first NUL, trimmed + ")", or `version` alone when
// no model remains.
QString describe(const QString& version, const QByteArray& model);

} // namespace vocapel::BugReportEnvironment
