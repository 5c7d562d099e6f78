#include "LauncherEditorPresentation.h"

#include "Foundation/TextSupport.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Settings/Launcher/LauncherSymbols.h"

namespace vocapel::LauncherEditorPresentation {

QString allCategories()
{
    return QStringLiteral("すべて");
}

QString hotkeyLine(const QString& launcherHotkey)
{
    if (launcherHotkey.isEmpty())
        return QStringLiteral("開くキー: 未設定（設定で割り当て）");
    return QStringLiteral("開くキー: ") + HotkeyDisplayText::of(launcherHotkey);
}

std::optional<QString> hiddenBadge(qsizetype hiddenCount)
{
    if (hiddenCount < 1)
        return std::nullopt;
    return QStringLiteral("非表示 %1 枚").arg(hiddenCount);
}

QString unsavedAddress(const QString& cardLabel, const QString& address)
{
    return QStringLiteral("カード「%1」の URL「%2」は保存されていません").arg(cardLabel, address);
}

QStringList unsavedAddresses(const LauncherLayout& layout, const QHash<QString, QString>& refused,
    const std::optional<QString>& except)
{
    QStringList lines;
    for (const LauncherCard& card : layout.cards) {
        const auto address = refused.constFind(card.id);
        if (address != refused.cend() && card.id != except)
            lines.append(unsavedAddress(card.displayLabel(), *address));
    }
    return lines;
}

const QList<LauncherCardKind>& menuKinds()
{
    static const QList<LauncherCardKind> kinds{LauncherCardKind::dictate, LauncherCardKind::edit,
        LauncherCardKind::custom, LauncherCardKind::filePage, LauncherCardKind::url,
        LauncherCardKind::phrase, LauncherCardKind::app, LauncherCardKind::screenshot};
    return kinds;
}

QString kindTitle(const LauncherCardKind& kind)
{
    switch (kind.fixed()) {
    case LauncherCardKind::dictate:
        return QStringLiteral("音声入力");
    case LauncherCardKind::edit:
        return QStringLiteral("選択編集");
    case LauncherCardKind::custom:
        return QStringLiteral("カスタム文字起こし");
    case LauncherCardKind::filePage:
        return QStringLiteral("ファイル起こしを開く");
    case LauncherCardKind::url:
        return QStringLiteral("URL を開く");
    case LauncherCardKind::phrase:
        return QStringLiteral("フレーズ");
    case LauncherCardKind::app:
        return QStringLiteral("アプリを開く");
    case LauncherCardKind::screenshot:
        return QStringLiteral("スクリーンショット");
    case LauncherCardKind::unknown:
        break;
    }
    return unknownKindTitle(kind);
}

QString unknownKindTitle(const LauncherCardKind& kind)
{
    return QStringLiteral("（この版では使えません: ") + kind.rawValue() + QStringLiteral("）");
}

QString customSlotTitle(const QList<CustomPromptConfig>& prompts, int slot)
{
    const QString title = QStringLiteral("カスタム%1").arg(slot);
    const qsizetype index = slot - 1;
    const bool hasPrompt = index >= 0 && index < prompts.size()
        && !TextSupport::trimmedView(prompts.at(index).prompt).isEmpty();
    return hasPrompt ? title : title + QStringLiteral("（未設定）");
}

QStringList filteredSymbols(const QString& search, const QString& category)
{
    if (!search.isEmpty()) {
        QStringList found;
        for (const QString& name : LauncherSymbols::all()) {
            if (name.contains(search, Qt::CaseInsensitive))
                found.append(name);
        }
        return found;
    }
    if (category != allCategories()) {
        for (const LauncherSymbolCategory& each : LauncherSymbols::categories()) {
            if (each.name == category)
                return each.symbols;
        }
    }
    return LauncherSymbols::all();
}

} // namespace vocapel::LauncherEditorPresentation
