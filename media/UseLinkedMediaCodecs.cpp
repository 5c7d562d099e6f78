#include "Audio/Encoding/MediaModule.h"
#include "FFmpegMediaCodecs.h"

namespace {

// Runs before main: a program that links the media code never loads the module.
const bool useLinked = [] {
    vocapel::MediaModule::useLinked(&vocapel::linkedMediaCodecs());
    return true;
}();

} // namespace
