#pragma once

#include "Settings/Launcher/LauncherLayout.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace vocapel {

// Which text field of which card a typed edit is for.
struct LauncherTextEditKey {
    enum class Field { label, url, phraseText };

    QString cardID;
    Field field = Field::label;

    bool operator==(const LauncherTextEditKey&) const = default;
};

inline size_t qHash(const LauncherTextEditKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.cardID, int(key.field));
}

// One typed change of a card's label, address or phrase text.
struct LauncherTextEdit {
    using Field = LauncherTextEditKey::Field;

    Field field = Field::label;
    QString cardID;
    QString value;

    static LauncherTextEdit label(const QString& cardID, const QString& value)
    {
        return {Field::label, cardID, value};
    }
    static LauncherTextEdit url(const QString& cardID, const QString& value)
    {
        return {Field::url, cardID, value};
    }
    static LauncherTextEdit phraseText(const QString& cardID, const QString& value)
    {
        return {Field::phraseText, cardID, value};
    }

    bool operator==(const LauncherTextEdit&) const = default;

    LauncherTextEditKey key() const { return {cardID, field}; }
    // The form's message for the value; none for a label.
    std::optional<QString> validationMessage() const;
    // The layout with the edit applied, valid or not; the card's kind is not looked at (the
    // next repair drops params its kind does not use).
    LauncherLayout applying(const LauncherLayout& layout) const;
};

} // namespace vocapel
