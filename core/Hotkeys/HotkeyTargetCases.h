#pragma once

#include <QHashFunctions>
#include <functional>

namespace vocapel {

// The six hotkeys of the configuration. Shared by the registration targets and the
// settings fields (`Target`), which correspond case for case.
template <typename Target> struct HotkeyTargetCases {
    enum class Kind { dictate, edit, custom, filePage, launcher, screenshot };

    Kind kind = Kind::dictate;
    int slot = 0; // the custom prompt slot, 0 to 4; only meaningful for `custom`

    static Target dictate() { return make(Kind::dictate); }
    static Target edit() { return make(Kind::edit); }
    static Target custom(int slot) { return make(Kind::custom, slot); }
    static Target filePage() { return make(Kind::filePage); }
    static Target launcher() { return make(Kind::launcher); }
    static Target screenshot() { return make(Kind::screenshot); }

    // The slot takes part only for custom targets.
    bool operator==(const HotkeyTargetCases& other) const
    {
        return kind == other.kind && (kind != Kind::custom || slot == other.slot);
    }

    // Declaration order, custom slots by number: an order for sorted containers.
    bool operator<(const HotkeyTargetCases& other) const
    {
        if (kind != other.kind)
            return kind < other.kind;
        return kind == Kind::custom && slot < other.slot;
    }

    friend size_t qHash(const Target& target, size_t seed = 0)
    {
        return qHashMulti(seed, int(target.kind), target.kind == Kind::custom ? target.slot : 0);
    }

protected:
    static Target make(Kind kind, int slot = 0)
    {
        Target target;
        target.kind = kind;
        target.slot = slot;
        return target;
    }
};

} // namespace vocapel
