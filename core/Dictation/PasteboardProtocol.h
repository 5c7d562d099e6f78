#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// The general clipboard as the paste service uses it: plain text only.
class PasteboardProtocol {
public:
    virtual ~PasteboardProtocol() = default;

    // The clipboard's plain text; absent when it holds no plain text (empty, or only
    // other types such as an image).
    virtual std::optional<QString> string() const = 0;
    // Removes every type of content.
    virtual void clearContents() = 0;
    // Puts the text on the clipboard as plain text.
    virtual void setString(const QString& text) = 0;
};

} // namespace vocapel
