#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

namespace RewriteOwner {

// The key that shows the stop state while a recording runs.
struct StopKey {
    enum class Kind { dictateCustom, mic, rewriteAll };

    Kind kind = Kind::mic;
    // The custom dictation key's slot (1...5); 0 for the other keys.
    int slot = 0;

    static StopKey dictateCustom(int slot) { return {Kind::dictateCustom, slot}; }
    static StopKey mic() { return {Kind::mic, 0}; }
    static StopKey rewriteAll() { return {Kind::rewriteAll, 0}; }
    bool operator==(const StopKey&) const = default;
};

// `scope` is the rewrite scope of the recording ("selection" or "all"); `dictateCustomSlots`
// the slots of the custom dictation keys the keyboard shows.
StopKey stopKey(const std::optional<QString>& scope, const QString& mode, bool hasRewriteAll,
    qint64 customSlot, const QList<qint64>& dictateCustomSlots);

} // namespace RewriteOwner

// Whether a finished rewrite may still replace the text in the field. Characters are
// grapheme clusters; texts are compared under canonical equivalence.
namespace RewritePolicy {

// The most characters a rewrite target may hold.
inline constexpr qsizetype maximumTargetCount = 4000;

bool canApply(const std::optional<QString>& scope, const std::optional<QString>& currentSelected,
    const std::optional<QString>& currentBefore, const std::optional<QString>& currentAfter,
    const std::optional<QString>& contextTarget, std::optional<qint64> targetCount);

} // namespace RewritePolicy

} // namespace vocapel
