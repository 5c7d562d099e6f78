#pragma once

#include "Dictation/PasteboardProtocol.h"

namespace vocapel {

// The desktop's clipboard (not the X11 primary selection), through Qt.
class SystemPasteboard final : public PasteboardProtocol {
public:
    std::optional<QString> string() const override;
    void clearContents() override;
    void setString(const QString& text) override;
};

} // namespace vocapel
