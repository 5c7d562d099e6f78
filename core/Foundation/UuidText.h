#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>
#include <optional>

namespace vocapel::UuidText {

// A new random UUID as 36 upper-case characters without braces, the form of the ids and
// temporary names the program makes.
QString newUpperCase();
// The UUID that `text` spells in the plain 36-character form (8-4-4-4-12 hexadecimal digits
// of either case); none for any other text. QUuid alone would also take braces.
std::optional<QUuid> parse(QStringView text);

} // namespace vocapel::UuidText
