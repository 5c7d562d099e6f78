#pragma once

#include <QString>

namespace vocapel {

// One of the sounds shipped with the program (resource folder "sounds").
struct BundledSound {
    QString id; // what the configuration stores
    QString title; // what the user sees

    QString file() const { return id + QStringLiteral(".wav"); }
    bool operator==(const BundledSound&) const = default;
};

} // namespace vocapel
