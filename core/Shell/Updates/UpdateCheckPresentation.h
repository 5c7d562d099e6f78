#pragma once

#include "UpdateCheckState.h"

#include <QCalendar>
#include <QLocale>
#include <QTimeZone>
#include <optional>

namespace vocapel::UpdateCheckPresentation {

// The status line of `state` (none while idle). A time of today in `timeZone` reads
// "HH:mm", any other "M/d HH:mm", formatted with `calendar` and `locale`.
std::optional<QString> text(const UpdateCheckState& state, const QDateTime& now,
    const QCalendar& calendar, const QLocale& locale, const QTimeZone& timeZone);

} // namespace vocapel::UpdateCheckPresentation
