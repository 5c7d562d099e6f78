#pragma once

#include <QVariant>

namespace vocapel {

// The host text field's document as the keyboard sees it. A host that cannot tell
// which document is being edited answers an empty value.
class TextDocumentHost {
public:
    virtual ~TextDocumentHost() = default;
    virtual QVariant documentIdentifier() const { return {}; }
};

} // namespace vocapel
