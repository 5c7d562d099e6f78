#include "Hotkeys/SystemShortcuts.h"

#include "Hotkeys/HotkeySpec.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace vocapel::SystemShortcuts {

namespace {

constexpr qint64 noKeyCode = 65535;
// The shortcut flags that carry shift, control, option and command.
constexpr qint64 modifierFlagMask = 0x1E0000;

QMap<QString, QString> buildNames()
{
    QMap<QString, QString> names;
    auto range = [&names](int first, int last, const QString& name) {
        for (int id = first; id <= last; ++id)
            names.insert(QString::number(id), name);
    };
    range(7, 13, QStringLiteral("Mission Control のキーボードショートカット"));
    range(27, 27, QStringLiteral("次のウインドウを操作対象にする"));
    range(28, 28, QStringLiteral("画面のピクチャをファイルとして保存"));
    range(29, 29, QStringLiteral("画面のピクチャをクリップボードにコピー"));
    range(30, 30, QStringLiteral("選択部分のピクチャをファイルとして保存"));
    range(31, 31, QStringLiteral("選択部分のピクチャをクリップボードにコピー"));
    range(32, 32, QStringLiteral("Mission Control"));
    range(33, 33, QStringLiteral("アプリケーションウインドウ"));
    range(34, 35, QStringLiteral("Mission Control（Shift 併用）"));
    range(36, 37, QStringLiteral("デスクトップを表示"));
    range(51, 51, QStringLiteral("Dock にフォーカスを移動"));
    range(52, 52, QStringLiteral("Dock を表示/非表示"));
    range(53, 56, QStringLiteral("画面の輝度／キーボードの輝度"));
    range(57, 57, QStringLiteral("メニューバーにフォーカスを移動"));
    range(60, 60, QStringLiteral("前の入力ソースを選択"));
    range(61, 61, QStringLiteral("入力メニューの次のソースを選択"));
    range(62, 63, QStringLiteral("デスクトップを表示／Dashboard"));
    range(64, 64, QStringLiteral("Spotlight 検索を表示"));
    range(65, 65, QStringLiteral("Finder の検索ウインドウを表示"));
    range(70, 70, QStringLiteral("Dock を隠す（Shift）"));
    range(73, 73, QStringLiteral("アプリケーションを終了（⌘Esc 系）"));
    range(79, 82, QStringLiteral("左／右の操作スペースに移動"));
    range(98, 98, QStringLiteral("ヘルプメニューを表示"));
    for (int id = 118; id <= 127; ++id) {
        names.insert(QString::number(id),
            QStringLiteral("操作スペース ") + QString::number(id - 117)
                + QStringLiteral(" に切り替え"));
    }
    range(156, 156, QStringLiteral("ライブテキスト／入力ソース（⌃⇧Space）"));
    range(160, 160, QStringLiteral("Launchpad を表示"));
    range(163, 163, QStringLiteral("通知センターを表示"));
    range(175, 175, QStringLiteral("集中モード"));
    range(184, 184, QStringLiteral("スクリーンショットと収録のオプション"));
    range(190, 190, QStringLiteral("クイックメモ"));
    range(224, 224, QStringLiteral("アクセシビリティのショートカット"));
    return names;
}

// A whole number stored as any numeric type (a decoded list gives doubles); none otherwise.
std::optional<qint64> integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong:
        return qint64(value.toULongLong());
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9e15)
            return qint64(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool entryMatches(const QVariant& entry, qint64 keyCode, qint64 wantedFlags)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap fields = entry.toMap();
    const QVariant enabled = fields.value(QStringLiteral("enabled"));
    if (enabled.typeId() != QMetaType::Bool || !enabled.toBool())
        return false;
    const QVariant value = fields.value(QStringLiteral("value"));
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant parameters = value.toMap().value(QStringLiteral("parameters"));
    if (parameters.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = parameters.toList();
    if (list.size() != 3)
        return false;
    std::optional<qint64> numbers[3];
    for (int i = 0; i < 3; ++i) {
        numbers[i] = integerOf(list[i]);
        if (!numbers[i])
            return false;
    }
    return *numbers[1] != noKeyCode && *numbers[1] == keyCode
        && (*numbers[2] & modifierFlagMask) == wantedFlags;
}

} // namespace

const QMap<QString, QString>& names()
{
    static const QMap<QString, QString> table = buildNames();
    return table;
}

std::optional<QString> match(const HotkeySpec& spec)
{
    // No desktop shortcut list is kept where this program runs: an empty one.
    return match(QVariantMap{}, spec.keyCode, spec.modifiers);
}

std::optional<QString> match(const QVariantMap& entries, quint32 keyCode, quint32 modifiers)
{
    if (keyCode == noKeyCode)
        return std::nullopt;
    qint64 wanted = 0;
    if (modifiers & HotkeySpec::shiftKey)
        wanted |= 0x20000;
    if (modifiers & HotkeySpec::controlKey)
        wanted |= 0x40000;
    if (modifiers & HotkeySpec::optionKey)
        wanted |= 0x80000;
    if (modifiers & HotkeySpec::cmdKey)
        wanted |= 0x100000;

    // Plain text order of the ids: "118" before "27", "7" last.
    QStringList ids = entries.keys();
    std::sort(ids.begin(), ids.end());
    for (const QString& id : std::as_const(ids)) {
        if (!entryMatches(entries.value(id), keyCode, wanted))
            continue;
        return names().value(id,
            QStringLiteral("macOS のキーボードショートカット（ID ") + id + QStringLiteral("）"));
    }
    return std::nullopt;
}

} // namespace vocapel::SystemShortcuts
