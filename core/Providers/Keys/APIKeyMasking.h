#pragma once

#include <QString>

// How an API key appears wherever it is shown or written: never whole.
namespace vocapel::APIKeyMasking {

// The key's first 4 characters followed by "••••"; a shorter key shows whole, followed by
// the bullets.
QString masked(const QString& key);

// The text with the key in use and the value of every "key=" item (a request address
// quoted back) replaced by their masked forms. The key is looked for as it is and
// percent-encoded, as it travels in an address. A service may quote the request it
// refuses, key and all: every text built from a provider's answer goes through this
// before it is logged, stored or shown. A key of 4 characters or fewer is its own masked
// form and is left as it is.
QString redacted(const QString& text, const QString& key);

} // namespace vocapel::APIKeyMasking
