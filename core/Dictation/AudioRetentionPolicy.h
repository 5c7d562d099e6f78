#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// Which recordings keep their audio file in the history. Stored by its raw value in the
// configuration; unknown text gives no value (the worker then behaves as for `failed`).
enum class AudioRetentionPolicy { none, failed, all };

template <> struct RawValues<AudioRetentionPolicy> {
    static constexpr std::array<std::pair<AudioRetentionPolicy, std::u16string_view>, 3> cases{{
        {AudioRetentionPolicy::none, u"none"},
        {AudioRetentionPolicy::failed, u"failed"},
        {AudioRetentionPolicy::all, u"all"},
    }};
};

// The label the settings page shows.
QString title(AudioRetentionPolicy policy);

} // namespace vocapel
