#pragma once
// OpenAL, opened by the program rather than by the loader: the library and the ones it pulls
// in (ALSA, sndio) take the loader milliseconds before the program's first line, which the
// thread that opens the output early spends instead. Every OpenAL call of the audio layer
// goes through the table below; the first, on whichever thread, opens the library, and the
// others wait for it. A new entry point goes into the list: the library is not linked, so one
// missing from it fails the link. Include this header in place of AL/al.h and AL/alc.h.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "platform/win32/LateLibrary.h"

// clang-format off
#define SKYROUTE_AL_ENTRY_POINTS(X) \
    X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alDistanceModel) X(alDopplerFactor) \
    X(alGenBuffers) X(alGenSources) X(alGetEnumValue) X(alGetError) X(alGetListener3f) X(alGetSourcei) \
    X(alIsExtensionPresent) X(alListener3f) X(alListenerf) X(alListenerfv) X(alSource3f) X(alSourcePause) \
    X(alSourcePlay) X(alSourceQueueBuffers) X(alSourceStop) X(alSourceUnqueueBuffers) X(alSourcef) \
    X(alSourcei) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcGetContextsDevice) \
    X(alcGetCurrentContext) X(alcGetIntegerv) X(alcGetString) X(alcIsExtensionPresent) \
    X(alcMakeContextCurrent) X(alcOpenDevice)
// clang-format on

struct OpenAlEntryPoints
{
#define SKYROUTE_AL_ENTRY_MEMBER(name) decltype(&::name) name##_ = nullptr;
    SKYROUTE_AL_ENTRY_POINTS(SKYROUTE_AL_ENTRY_MEMBER)
#undef SKYROUTE_AL_ENTRY_MEMBER
};

namespace openal
{
// True once the library is open and its entry points found (ALSA's messages are kept off
// standard error from then on); false with the reason in why where one is missing.
bool Load(std::string& why);

namespace detail
{
extern win32::LateTable g_table;
extern OpenAlEntryPoints g_entryPoints;
} // namespace detail

inline const OpenAlEntryPoints& Table()
{
    detail::g_table.Ensure();
    return detail::g_entryPoints;
}
} // namespace openal

#define alBufferData openal::Table().alBufferData_
#define alDeleteBuffers openal::Table().alDeleteBuffers_
#define alDeleteSources openal::Table().alDeleteSources_
#define alDistanceModel openal::Table().alDistanceModel_
#define alDopplerFactor openal::Table().alDopplerFactor_
#define alGenBuffers openal::Table().alGenBuffers_
#define alGenSources openal::Table().alGenSources_
#define alGetEnumValue openal::Table().alGetEnumValue_
#define alGetError openal::Table().alGetError_
#define alGetListener3f openal::Table().alGetListener3f_
#define alGetSourcei openal::Table().alGetSourcei_
#define alIsExtensionPresent openal::Table().alIsExtensionPresent_
#define alListener3f openal::Table().alListener3f_
#define alListenerf openal::Table().alListenerf_
#define alListenerfv openal::Table().alListenerfv_
#define alSource3f openal::Table().alSource3f_
#define alSourcePause openal::Table().alSourcePause_
#define alSourcePlay openal::Table().alSourcePlay_
#define alSourceQueueBuffers openal::Table().alSourceQueueBuffers_
#define alSourceStop openal::Table().alSourceStop_
#define alSourceUnqueueBuffers openal::Table().alSourceUnqueueBuffers_
#define alSourcef openal::Table().alSourcef_
#define alSourcei openal::Table().alSourcei_
#define alcCloseDevice openal::Table().alcCloseDevice_
#define alcCreateContext openal::Table().alcCreateContext_
#define alcDestroyContext openal::Table().alcDestroyContext_
#define alcGetContextsDevice openal::Table().alcGetContextsDevice_
#define alcGetCurrentContext openal::Table().alcGetCurrentContext_
#define alcGetIntegerv openal::Table().alcGetIntegerv_
#define alcGetString openal::Table().alcGetString_
#define alcIsExtensionPresent openal::Table().alcIsExtensionPresent_
#define alcMakeContextCurrent openal::Table().alcMakeContextCurrent_
#define alcOpenDevice openal::Table().alcOpenDevice_
