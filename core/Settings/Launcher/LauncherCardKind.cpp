#include "LauncherCardKind.h"

#include <QHashFunctions>
#include <array>

namespace vocapel {
namespace {

struct KindInfo {
    LauncherCardKind::Fixed kind;
    const char16_t* raw;
    const char16_t* label;
    const char16_t* symbol;
};

// In the order raw texts are matched.
constexpr std::array<KindInfo, 8> fixedKinds{{
    {LauncherCardKind::dictate, u"dictate", u"音声入力", u"mic.fill"},
    {LauncherCardKind::edit, u"edit", u"選択編集", u"scissors"},
    {LauncherCardKind::custom, u"custom", u"カスタム", u"doc.text"},
    {LauncherCardKind::filePage, u"filePage", u"ファイル起こし", u"doc.badge.plus"},
    {LauncherCardKind::url, u"url", u"URL", u"globe"},
    {LauncherCardKind::phrase, u"phrase", u"フレーズ", u"text.quote"},
    {LauncherCardKind::app, u"app", u"アプリ", u"app.fill"},
    {LauncherCardKind::screenshot, u"screenshot", u"スクリーンショット", u"camera.fill"},
}};

const KindInfo* infoOf(LauncherCardKind::Fixed kind)
{
    for (const KindInfo& info : fixedKinds) {
        if (info.kind == kind)
            return &info;
    }
    return nullptr;
}

} // namespace

LauncherCardKind LauncherCardKind::fromRaw(const QString& raw)
{
    for (const KindInfo& info : fixedKinds) {
        if (raw == QStringView(info.raw))
            return LauncherCardKind(info.kind);
    }
    return unknownKind(raw);
}

LauncherCardKind LauncherCardKind::unknownKind(const QString& raw)
{
    LauncherCardKind kind;
    kind.m_fixed = unknown;
    kind.m_raw = raw;
    return kind;
}

QString LauncherCardKind::rawValue() const
{
    if (const KindInfo* info = infoOf(m_fixed))
        return QString::fromUtf16(info->raw);
    return m_raw;
}

QString LauncherCardKind::defaultLabel() const
{
    if (const KindInfo* info = infoOf(m_fixed))
        return QString::fromUtf16(info->label);
    return QStringLiteral("不明");
}

QString LauncherCardKind::defaultSymbol() const
{
    if (const KindInfo* info = infoOf(m_fixed))
        return QString::fromUtf16(info->symbol);
    return QStringLiteral("questionmark.square.dashed");
}

size_t qHash(const LauncherCardKind& kind, size_t seed)
{
    return qHashMulti(seed, int(kind.fixed()), kind.isUnknown() ? kind.rawValue() : QString());
}

} // namespace vocapel
