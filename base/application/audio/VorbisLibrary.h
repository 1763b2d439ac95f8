#pragma once
// The OGG decoding library, opened at run time on the first OGG file. A missing or
// incomplete library makes every OGG sound fail to load; WAV sounds are unaffected.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

class VorbisLibrary
{
public:
    // Opens the module and resolves its seven entry points; looked for again at every
    // call while it is not loaded.
    static bool Load();
    static void Unload();
    static bool IsLoaded();
    // The module to open (tests point it at a missing name); null restores the default.
    static void SetModuleName(const char* name);

    static decltype(&::ov_clear) ov_clear;
    static decltype(&::ov_read) ov_read;
    static decltype(&::ov_pcm_total) ov_pcm_total;
    static decltype(&::ov_info) ov_info;
    static decltype(&::ov_comment) ov_comment;
    static decltype(&::ov_open_callbacks) ov_open_callbacks;
    static decltype(&::ov_time_seek_lap) ov_time_seek_lap;
};
