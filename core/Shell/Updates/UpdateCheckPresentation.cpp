#include "UpdateCheckPresentation.h"

namespace vocapel::UpdateCheckPresentation {

namespace {

QString timeOf(const QDateTime& at, const QDateTime& now, const QCalendar& calendar,
    const QLocale& locale, const QTimeZone& timeZone)
{
    // Midnight of the given zone decides which day a moment belongs to.
    const QDateTime local = at.toTimeZone(timeZone);
    const bool sameDay = local.date() == now.toTimeZone(timeZone).date();
    return locale.toString(
        local, sameDay ? QStringLiteral("HH:mm") : QStringLiteral("M/d HH:mm"), calendar);
}

} // namespace

std::optional<QString> text(const UpdateCheckState& state, const QDateTime& now,
    const QCalendar& calendar, const QLocale& locale, const QTimeZone& timeZone)
{
    using Kind = UpdateCheckState::Kind;
    switch (state.kind) {
    case Kind::idle:
        return std::nullopt;
    case Kind::checking:
        return QStringLiteral("確認しています…");
    case Kind::upToDate:
        return QStringLiteral("お使いのバージョン ") + state.version
            + QStringLiteral(" は最新です（") + timeOf(state.date, now, calendar, locale, timeZone)
            + QStringLiteral(" に") + (state.userInitiated ? QString() : QStringLiteral("自動で"))
            + QStringLiteral("確認）");
    case Kind::updateAvailable:
        return QStringLiteral("新しいバージョン ") + state.version + QStringLiteral(" があります");
    case Kind::failed:
        return QStringLiteral("⚠ ") + state.message + QStringLiteral("（")
            + timeOf(state.date, now, calendar, locale, timeZone) + QStringLiteral("）");
    }
    return std::nullopt;
}

} // namespace vocapel::UpdateCheckPresentation
