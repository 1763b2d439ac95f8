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
// The table, filled by its first use.
extern win32::LateEntries<OpenAlEntryPoints> g_openAl;
} // namespace openal

#define alBufferData openal::g_openAl.Get().alBufferData_
#define alDeleteBuffers openal::g_openAl.Get().alDeleteBuffers_
#define alDeleteSources openal::g_openAl.Get().alDeleteSources_
#define alDistanceModel openal::g_openAl.Get().alDistanceModel_
#define alDopplerFactor openal::g_openAl.Get().alDopplerFactor_
#define alGenBuffers openal::g_openAl.Get().alGenBuffers_
#define alGenSources openal::g_openAl.Get().alGenSources_
#define alGetEnumValue openal::g_openAl.Get().alGetEnumValue_
#define alGetError openal::g_openAl.Get().alGetError_
#define alGetListener3f openal::g_openAl.Get().alGetListener3f_
#define alGetSourcei openal::g_openAl.Get().alGetSourcei_
#define alIsExtensionPresent openal::g_openAl.Get().alIsExtensionPresent_
#define alListener3f openal::g_openAl.Get().alListener3f_
#define alListenerf openal::g_openAl.Get().alListenerf_
#define alListenerfv openal::g_openAl.Get().alListenerfv_
#define alSource3f openal::g_openAl.Get().alSource3f_
#define alSourcePause openal::g_openAl.Get().alSourcePause_
#define alSourcePlay openal::g_openAl.Get().alSourcePlay_
#define alSourceQueueBuffers openal::g_openAl.Get().alSourceQueueBuffers_
#define alSourceStop openal::g_openAl.Get().alSourceStop_
#define alSourceUnqueueBuffers openal::g_openAl.Get().alSourceUnqueueBuffers_
#define alSourcef openal::g_openAl.Get().alSourcef_
#define alSourcei openal::g_openAl.Get().alSourcei_
#define alcCloseDevice openal::g_openAl.Get().alcCloseDevice_
#define alcCreateContext openal::g_openAl.Get().alcCreateContext_
#define alcDestroyContext openal::g_openAl.Get().alcDestroyContext_
#define alcGetContextsDevice openal::g_openAl.Get().alcGetContextsDevice_
#define alcGetCurrentContext openal::g_openAl.Get().alcGetCurrentContext_
#define alcGetIntegerv openal::g_openAl.Get().alcGetIntegerv_
#define alcGetString openal::g_openAl.Get().alcGetString_
#define alcIsExtensionPresent openal::g_openAl.Get().alcIsExtensionPresent_
#define alcMakeContextCurrent openal::g_openAl.Get().alcMakeContextCurrent_
#define alcOpenDevice openal::g_openAl.Get().alcOpenDevice_
