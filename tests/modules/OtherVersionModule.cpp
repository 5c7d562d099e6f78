// A library with the media module's entry that refuses every interface version, as a module
// left behind by another version of the program does.
extern "C" __attribute__((visibility("default"))) void* vocapel_media_codecs(int)
{
    return nullptr;
}
