#pragma once

#include <QString>
#include <optional>

namespace vocapel::KanaModifier {

enum class Kind { voiced, semiVoiced, small };

// The voiced, semi-voiced or small form of one kana; none when it has no such form.
std::optional<QString> apply(Kind kind, QStringView character);
std::optional<QString> voiced(QStringView character);
std::optional<QString> semiVoiced(QStringView character);
std::optional<QString> small(QStringView character);
// The next form in the cycle of the ゛゜小 key (か→が→か, は→ば→ぱ→は, あ→ぁ→あ).
std::optional<QString> next(QStringView character);

} // namespace vocapel::KanaModifier
