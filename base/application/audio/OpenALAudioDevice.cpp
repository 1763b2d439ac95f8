#include "base/application/audio/OpenALAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "base/application/audio/BufferRefTable.h"
#include "base/application/audio/OpenALSound.h"
#include "base/application/audio/OpenAlLibrary.h"
#include "base/application/audio/VorbisLibrary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "platform/win32/HelperThreads.h"
#include "platform/win32/VirtualMemory.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr uint32 MostSources = 512;
// The library's context and mixing buffers come to about 8.5 MB, cleared as it opens.
constexpr std::size_t kOutputHeap = 10u << 20;

using Lock = std::lock_guard<std::recursive_mutex>;

// The device and context, when asked for, stay open for the caller (not current); else
// they are closed.
void ProbeDevice(AudioDeviceInfo& info, ALCdevice** keptDevice = nullptr, ALCcontext** keptContext = nullptr)
{
    ALCdevice* device = alcOpenDevice(info.name.c_str());
    if (!device)
        return;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context)
    {
        alcCloseDevice(device);
        return;
    }
    alcMakeContextCurrent(context);
    for (int32 i = 0; i < 4; ++i)
    {
        if (alIsExtensionPresent(GetExtensionName(6 + i)))
            info.eaxFlags |= 1u << i;
        if (alIsExtensionPresent(GetExtensionName(10 + i)))
            info.emulatedEaxFlags |= 1u << i;
    }
    alGetError();
    ALuint sources[MostSources];
    uint32 count = 0;
    while (count < MostSources)
    {
        alGenSources(1, &sources[count]);
        if (alGetError() != AL_NO_ERROR)
            break;
        ++count;
    }
    info.sourceCount = count;
    if (count > 0)
        alDeleteSources(static_cast<ALsizei>(count), sources);
    alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &info.majorVersion);
    alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &info.minorVersion);
    alcMakeContextCurrent(nullptr);
    if (keptDevice && keptContext)
    {
        *keptDevice = device;
        *keptContext = context;
        return;
    }
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// Without a sound card OpenAL Soft writes a score of lines to standard error at every start
// (the ALSA library's own are kept off when the library opens); the device's one record in
// the error log says enough. OpenAL Soft reads its switch when first called, so this runs
// before that. A user who asked for OpenAL Soft's log keeps it.
void QuietOutputLibraries()
{
    if (!std::getenv("ALSOFT_LOGFILE"))
        setenv("ALSOFT_LOGLEVEL", "0", 0);
}

// Nobody hears the null output, so it mixes at a quarter of the library's rate (11025 Hz,
// which is a quarter of the mixing work) in periods of 4096 frames (about three eighths of
// a second): its mixer thread, which wakes twice a period, then wakes about five times a
// second instead of about ninety, while play positions still follow real time within a
// period and the streams' second of queued audio outlasts more than two periods. OpenAL
// Soft takes these only from its configuration, read at its first call, so while the output opens the
// setting is handed to it as a file in memory. A configuration the user names is left alone, and the
// variable is taken back afterwards so that a restarted program does not inherit a closed file.
class NullOutputPeriod
{
public:
    NullOutputPeriod()
    {
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        if (!drivers || std::strncmp(drivers, "null", 4) != 0 || (drivers[4] != '\0' && drivers[4] != ',') ||
            std::getenv("ALSOFT_CONF"))
            return;
        static constexpr char text[] = "[general]\nfrequency = 11025\nperiod_size = 4096\n";
        m_File = memfd_create("alsoft.conf", MFD_CLOEXEC);
        if (m_File < 0)
            return;
        if (write(m_File, text, sizeof text - 1) != static_cast<ssize_t>(sizeof text - 1))
        {
            close(m_File);
            m_File = -1;
            return;
        }
        setenv("ALSOFT_CONF", ("/proc/self/fd/" + std::to_string(m_File)).c_str(), 1);
    }
    ~NullOutputPeriod()
    {
        if (m_File < 0)
            return;
        unsetenv("ALSOFT_CONF");
        close(m_File);
    }
    NullOutputPeriod(const NullOutputPeriod&) = delete;
    NullOutputPeriod& operator=(const NullOutputPeriod&) = delete;

private:
    int m_File = -1;
};

// Ends a playing or stopped source and detaches its buffers.
void Silence(ALuint source)
{
    alSourcef(source, AL_GAIN, 0.0f);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}
} // namespace

const char* GetExtensionName(int32 index)
{
    static const char* const names[] = {
        "ALC_ENUMERATION_EXT",
        "ALC_EXT_CAPTURE",
        "ALC_EXT_EFX",
        "AL_EXT_OFFSET",
        "AL_EXT_LINEAR_DISTANCE",
        "AL_EXT_EXPONENT_DISTANCE",
        "EAX2.0",
        "EAX3.0",
        "EAX4.0",
        "EAX5.0",
        "EAX2.0Emulated",
        "EAX3.0Emulated",
        "EAX4.0Emulated",
        "EAX5.0Emulated",
        "EAX-RAM",
    };
    if (index < 0 || index >= static_cast<int32>(std::size(names)))
        return "";
    return names[index];
}

void ReportOpenALError(int32 code)
{
    const char* text = nullptr;
    switch (code)
    {
    case AL_INVALID_NAME:
        text = "OAL: invalid name";
        break;
    case AL_INVALID_ENUM:
        text = "OAL: invalid enum";
        break;
    case AL_INVALID_VALUE:
        text = "OAL: invalid value";
        break;
    case AL_INVALID_OPERATION:
        text = "OAL: invalid operation";
        break;
    case AL_OUT_OF_MEMORY:
        text = "OAL: out of memory";
        break;
    default:
        return;
    }
    win32::OutputDebugStringA(text);
}

// The first device's probe stays open in keptDevice and keptContext (null when it could
// not be opened): it is the one the output opens next.
static void EnumerateKeepingFirst(STDvector<AudioDeviceInfo*>& list, ALCdevice*& keptDevice,
                                  ALCcontext*& keptContext)
{
    keptDevice = nullptr;
    keptContext = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT"))
    {
        const char* defaultName = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
        const String defaultText = defaultName ? defaultName : "";
        const char* names = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
        while (names && *names)
        {
            auto* info = new AudioDeviceInfo;
            info->name = names;
            info->isDefault = info->name == defaultText;
            list.push_back(info);
            names += std::strlen(names) + 1;
        }
    }
    else
    {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device)
            return;
        if (ALCcontext* context = alcCreateContext(device, nullptr))
        {
            alcMakeContextCurrent(context);
            const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
            if (name && *name)
            {
                auto* info = new AudioDeviceInfo;
                info->name = name;
                info->isDefault = true;
                list.push_back(info);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        ProbeDevice(*list[i], i == 0 ? &keptDevice : nullptr, i == 0 ? &keptContext : nullptr);
}

namespace
{
// What opening the output found: the devices, and the first one's output left open (null
// when it could not be opened; a device without a context stays for the caller to close).
struct OpenedOutput
{
    STDvector<AudioDeviceInfo*> devices;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

void OpenOutput(OpenedOutput& out)
{
    EnumerateKeepingFirst(out.devices, out.device, out.context);
    if (out.devices.empty() || out.context)
        return;
    out.device = alcOpenDevice(out.devices[0]->name.c_str());
    out.context = out.device ? alcCreateContext(out.device, nullptr) : nullptr;
}

void CloseOutput(OpenedOutput& out)
{
    for (AudioDeviceInfo* info : out.devices)
        delete info;
    out.devices.clear();
    if (out.context)
        alcDestroyContext(out.context);
    if (out.device)
        alcCloseDevice(out.device);
    out = OpenedOutput{};
}

// The variables set for the whole start-up; an opening after them finds them set.
std::optional<NullOutputPeriod>& ProcessPeriod()
{
    static std::optional<NullOutputPeriod> period;
    return period;
}

// The output opened on a thread of its own while the start-up goes on: the library's set-up
// (its memory cleared, the mixer started) needs nothing else of the program. Without the
// start-up's variables, the ones the library reads are set and taken back on the starting
// thread.
struct EarlyOutput
{
    std::mutex mutex;
    win32::HelperTask task;
    std::optional<NullOutputPeriod> period;
    OpenedOutput output;
    bool pending = false;

    // Waits for the thread; true with its output when one was started and not yet taken.
    bool Take(OpenedOutput& out)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!pending)
            return false;
        task.Wait();
        period.reset();
        out = output;
        output = OpenedOutput{};
        pending = false;
        return true;
    }
};

EarlyOutput& GetEarlyOutput()
{
    static EarlyOutput early;
    return early;
}
} // namespace

void OpenALAudioDevice::StartOpeningOutput()
{
    EarlyOutput& early = GetEarlyOutput();
    std::lock_guard<std::mutex> lock(early.mutex);
    if (early.pending)
        return;
    QuietOutputLibraries();
    early.period.emplace();
    early.task.Start(
        [&early]
        {
            win32::WaitForWindowLibraryLoading();
            // The heap's pages for the library's memory are backed first, outside the heap's
            // lock: the first touch of a fresh large page otherwise comes as the block is cut
            // from the heap, under the lock, and every other thread's allocation waits for it.
            win32::PrefaultHeapAhead(kOutputHeap);
            OpenOutput(early.output);
        });
    early.pending = true;
}

void OpenALAudioDevice::PrepareEnvironment()
{
    QuietOutputLibraries();
    // A second call (the start-up's, after the program's entry) keeps the variables set:
    // setting them again would add one while the entry's threads may read the list.
    if (!ProcessPeriod())
        ProcessPeriod().emplace();
}

void OpenALAudioDevice::ReleaseEnvironment()
{
    ProcessPeriod().reset();
}

void OpenALAudioDevice::DiscardEarlyOutput()
{
    OpenedOutput output;
    if (GetEarlyOutput().Take(output))
        CloseOutput(output);
}

void EnumerateOutputDevices(STDvector<AudioDeviceInfo*>& list)
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    EnumerateKeepingFirst(list, device, context);
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
}

void UpdateRolloffFactor(const AudioSound& sound, const OpenALAudioDevice& device, uint32 source)
{
    if (!sound.IsPositional() || source == 0)
        return;
    const float reference = device.GetReferenceDistance();
    const float maxDistance = sound.GetMaxDistance();
    const float range = maxDistance - reference;
    float rolloff = 1.0f;
    if (range > 0.1f)
    {
        float lx = 0.0f, ly = 0.0f, lz = 0.0f;
        alGetListener3f(AL_POSITION, &lx, &ly, &lz);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        sound.GetPosition(x, y, z);
        const float dx = x - lx, dy = y - ly, dz = z - lz;
        float d = std::sqrt(dx * dx + dy * dy + dz * dz) - reference;
        d = std::min(std::max(d, 0.0f), maxDistance);
        const float ratio = d / range;
        rolloff = ratio * ratio + 0.5f;
    }
    alSourcef(source, AL_ROLLOFF_FACTOR, rolloff);
}

OpenALAudioDevice::OpenALAudioDevice() = default;

OpenALAudioDevice::~OpenALAudioDevice()
{
    // The thread goes first, then the sounds while their buffers can still be deleted,
    // then the output.
    StopThread();
    DeleteAllSounds();
    Shutdown();
    if (VorbisLibrary::IsLoaded())
        VorbisLibrary::Unload();
}

void OpenALAudioDevice::GenSource(SourceSlot& slot)
{
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    slot.source = alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenALAudioDevice::DeleteSource(SourceSlot& slot)
{
    if (slot.source != 0)
        alDeleteSources(1, &slot.source);
    slot = SourceSlot{};
}

AudioSound* OpenALAudioDevice::NewSound()
{
    return new OpenALSound;
}

AudioSound* OpenALAudioDevice::CloneSound(int32 handle, int32 flags)
{
    auto* source = dynamic_cast<OpenALSound*>(FindSound(handle));
    if (!source || source->IsStreamed() || source->GetStaticBuffer() == 0)
        return nullptr;
    auto* sound = new OpenALSound;
    const uint32 buffer = source->GetStaticBuffer();
    AddBufferRefs(1, &buffer);
    sound->InitClone(source->GetPath(), flags, buffer, source->GetType());
    return sound;
}

bool OpenALAudioDevice::Initialize(int32, NotifyCallback* sink)
{
    // The first device's probe is kept open: opening the output once more costs as much
    // as the probe itself.
    OpenedOutput output;
    if (!GetEarlyOutput().Take(output))
    {
        QuietOutputLibraries();
        const NullOutputPeriod period;
        OpenOutput(output);
    }
    m_DeviceList.insert(m_DeviceList.end(), output.devices.begin(), output.devices.end());
    ALCdevice* device = output.device;
    ALCcontext* context = output.context;
    if (m_DeviceList.empty())
    {
        ErrorAt(u"OpenALAudioDevice", 328)->Console(u"No audio output device was found.");
        return false;
    }
    m_iSelected = 0;
    if (!context)
    {
        ErrorAt(u"OpenALAudioDevice", 339)->Console(u"The audio output device could not be opened.");
        if (device)
            alcCloseDevice(device);
        Shutdown();
        return false;
    }
    alcMakeContextCurrent(context);
    m_bListenerPositionSent = m_bListenerOrientationSent = false;
    alListenerf(AL_GAIN, 1.0f);
    alDistanceModel(AL_EXPONENT_DISTANCE);
    if (m_pSink)
        FreeCallback(m_pSink);
    m_pSink = sink;
    return true;
}

void OpenALAudioDevice::Shutdown()
{
    for (AudioDeviceInfo* info : m_DeviceList)
        delete info;
    m_DeviceList.clear();
    m_DeviceList.shrink_to_fit();
    m_bListenerPositionSent = m_bListenerOrientationSent = false;
    ALCcontext* context = alcGetCurrentContext();
    if (!context)
        return;
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
    if (m_pSink)
    {
        FreeCallback(m_pSink);
        m_pSink = nullptr;
    }
}

int32 OpenALAudioDevice::GetMaxSources()
{
    if (m_iSelected < 0 || static_cast<std::size_t>(m_iSelected) >= m_DeviceList.size())
        return 0;
    return static_cast<int32>(
        std::min(m_DeviceList[static_cast<std::size_t>(m_iSelected)]->sourceCount, MostSources));
}

void OpenALAudioDevice::Command(int32 code, int32 handle)
{
    Lock lock(GetAudioLock());
    Execute(code, handle);
}

void OpenALAudioDevice::FreeSlot(SourceSlot& slot)
{
    if (&slot == &m_MusicSlot && slot.handle != 0)
        m_iEndedMusic = slot.handle;
    slot.handle = 0;
    Silence(slot.source);
}

void OpenALAudioDevice::Execute(int32 code, int32 handle)
{
    auto* sound = dynamic_cast<OpenALSound*>(FindSound(handle));
    if (!sound)
        return;
    SourceSlot* slot = nullptr;
    if (handle == m_MusicSlot.handle)
        slot = &m_MusicSlot;
    else if (code == SoundCommandPlay)
    {
        if (sound->HasStateFlag(SoundStateReservedSlot))
        {
            if (!m_Slots.empty())
                slot = &m_Slots[0];
        }
        else
        {
            const int32 index = FindFreeSlot();
            if (index >= 0)
                slot = &m_Slots[static_cast<std::size_t>(index)];
        }
    }
    else
    {
        int32 index = -1;
        if (FindSlotOfSound(handle, index))
            slot = &m_Slots[static_cast<std::size_t>(index)];
    }
    if (!slot || slot->source == 0)
        return;
    const ALuint source = slot->source;

    switch (code)
    {
    case SoundCommandPlay:
        CommandPlay(*sound, *slot);
        break;
    case SoundCommandStop:
        FreeSlot(*slot);
        break;
    case SoundCommandPause:
    {
        slot->handle = 0;
        ALint offset = 0;
        alGetSourcei(source, AL_BYTE_OFFSET, &offset);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        sound->SetSavedOffset(offset);
        break;
    }
    case SoundCommandQueryPlaying:
    {
        ALint value = 0;
        if (sound->IsStreamed())
        {
            alGetSourcei(source, AL_BUFFERS_QUEUED, &value);
            sound->SetPlayingAnswer(value != 0);
        }
        else
        {
            alGetSourcei(source, AL_SOURCE_STATE, &value);
            sound->SetPlayingAnswer(value == AL_PLAYING);
        }
        break;
    }
    case SoundCommandRewind:
        alSourcei(source, AL_SAMPLE_OFFSET, 0);
        break;
    case SoundCommandApplyGain:
        alSourcef(source, AL_GAIN, sound->GetGain() * sound->GetGain());
        break;
    case SoundCommandApplyPitch:
        alSourcef(source, AL_PITCH, sound->GetPitch());
        break;
    case SoundCommandApplyMinDistance:
        break;
    case SoundCommandApplyMaxDistance:
        alSourcef(source, AL_MAX_DISTANCE, sound->GetMaxDistance());
        break;
    case SoundCommandApplyPosition:
    {
        float x, y, z;
        sound->GetPosition(x, y, z);
        alSource3f(source, AL_POSITION, x, y, z);
        break;
    }
    case SoundCommandApplyVelocity:
    {
        float x, y, z;
        sound->GetVelocity(x, y, z);
        alSource3f(source, AL_VELOCITY, x, y, z);
        break;
    }
    case SoundCommandUpdateStream:
    {
        if (!sound->IsStreamed())
            break;
        // A paused stream is left whole until its resume: taking its played buffers off
        // would move its place, and a restart would end the pause.
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED)
            break;
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (sound->FillBuffer(buffer))
                alSourceQueueBuffers(source, 1, &buffer);
        }
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            break;
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (queued != 0)
            alSourcePlay(source);
        else if (!sound->HasStateFlag(SoundStateLooping))
            FreeSlot(*slot);
        break;
    }
    case SoundCommandApplyRolloff:
        UpdateRolloffFactor(*sound, *this, source);
        break;
    default:
        break;
    }
}

void OpenALAudioDevice::CommandPlay(OpenALSound& sound, SourceSlot& slot)
{
    const ALuint source = slot.source;
    // Whatever the source was doing is cut off: a playing source would refuse the detach.
    Silence(source);
    alGetError();
    if (sound.IsStreamed())
    {
        const bool looping = sound.HasStateFlag(SoundStateLooping);
        sound.Stop();
        sound.SetStateFlag(SoundStateLooping, looping);
        // Only buffers that got data are queued: an empty one has no format and would
        // make the whole queue fail.
        const int32 filled = sound.Prefill();
        alGetError();
        if (filled > 0)
            alSourceQueueBuffers(source, filled, sound.GetStreamBuffers());
    }
    else
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.GetStaticBuffer()));

    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        ReportOpenALError(error);
        slot.handle = 0;
        alSourcef(source, AL_GAIN, 0.0f);
        alSourcei(source, AL_BUFFER, 0);
        return;
    }
    const bool loopSource = sound.HasStateFlag(SoundStateLooping) && !sound.IsStreamed();
    alSourcei(source, AL_LOOPING, loopSource ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, sound.GetGain() * sound.GetGain());
    alSourcef(source, AL_PITCH, sound.GetPitch());
    alSourcei(source, AL_BYTE_OFFSET, sound.HasStateFlag(SoundStatePaused) ? sound.GetSavedOffset() : 0);
    if (sound.IsPositional())
    {
        float x, y, z;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_MAX_DISTANCE, sound.GetMaxDistance());
        alSourcef(source, AL_REFERENCE_DISTANCE, m_fReferenceDistance);
        sound.GetPosition(x, y, z);
        alSource3f(source, AL_POSITION, x, y, z);
        sound.GetVelocity(x, y, z);
        alSource3f(source, AL_VELOCITY, x, y, z);
        UpdateRolloffFactor(sound, *this, source);
    }
    else
    {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, -0.5f);
    }
    alSourcePlay(source);
    slot.handle = sound.GetHandle();
}

bool OpenALAudioDevice::SetListenerVelocity(float x, float y, float z, int32)
{
    alListener3f(AL_VELOCITY, x, y, z);
    return true;
}

bool OpenALAudioDevice::SetListenerPosition(float x, float y, float z, int32)
{
    const float values[3] = {x, y, z};
    if (m_bListenerPositionSent && std::equal(values, values + 3, m_afListenerPosition))
        return true;
    alListener3f(AL_POSITION, x, y, z);
    std::copy(values, values + 3, m_afListenerPosition);
    m_bListenerPositionSent = true;
    return true;
}

bool OpenALAudioDevice::SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY,
                                               float upZ, int32)
{
    const ALfloat values[6] = {atX, atY, atZ, upX, upY, upZ};
    if (m_bListenerOrientationSent && std::equal(values, values + 6, m_afListenerOrientation))
        return true;
    alListenerfv(AL_ORIENTATION, values);
    std::copy(values, values + 6, m_afListenerOrientation);
    m_bListenerOrientationSent = true;
    return true;
}

bool OpenALAudioDevice::SetDistanceScale(float scale, int32)
{
    m_fReferenceDistance = 1.0f / scale;
    return true;
}

bool OpenALAudioDevice::SetDopplerFactor(float factor, int32)
{
    alDopplerFactor(factor);
    return true;
}

bool OpenALAudioDevice::SetDistanceFactor(float factor, int32)
{
    m_fDistanceFactor = factor;
    return true;
}

bool OpenALAudioDevice::SetMusic(const WString& path)
{
    ReleaseMusic();
    // Loaded outside the lock, so a round does not wait for the file.
    const int32 handle = CreateSound(path, 0);
    Lock lock(GetAudioLock());
    m_MusicSlot.handle = handle;
    return handle != 0;
}

void OpenALAudioDevice::PlayMusic()
{
    Lock lock(GetAudioLock());
    if (AudioSound* sound = FindSound(m_MusicSlot.handle))
        sound->Play();
}

void OpenALAudioDevice::ReleaseMusic()
{
    Lock lock(GetAudioLock());
    // A title that played to its end has left its slot already; it goes all the same.
    if (m_iEndedMusic != 0)
        ReleaseSound(m_iEndedMusic);
    if (m_MusicSlot.handle == 0)
        return;
    ReleaseSound(m_MusicSlot.handle);
    m_MusicSlot.handle = 0;
}

int32 OpenALAudioDevice::PauseMusic(bool pause)
{
    Lock lock(GetAudioLock());
    if (!FindSound(m_MusicSlot.handle) || m_MusicSlot.source == 0)
        return 0;
    if (!pause)
    {
        alSourcePlay(m_MusicSlot.source);
        return 0;
    }
    // Paused first: the mixer moves a playing source's place between any read and the pause.
    alSourcePause(m_MusicSlot.source);
    return GetMusicOffset();
}

void OpenALAudioDevice::SetMusicOffset(int32 bytes)
{
    Lock lock(GetAudioLock());
    if (FindSound(m_MusicSlot.handle) && m_MusicSlot.source != 0)
        alSourcei(m_MusicSlot.source, AL_BYTE_OFFSET, bytes);
}

int32 OpenALAudioDevice::GetMusicOffset()
{
    Lock lock(GetAudioLock());
    if (!FindSound(m_MusicSlot.handle) || m_MusicSlot.source == 0)
        return 0;
    ALint offset = 0;
    alGetSourcei(m_MusicSlot.source, AL_BYTE_OFFSET, &offset);
    return offset;
}

float OpenALAudioDevice::GetMusicGain()
{
    Lock lock(GetAudioLock());
    AudioSound* sound = FindSound(m_MusicSlot.handle);
    return sound ? sound->GetGain() : 0.0f;
}

void OpenALAudioDevice::SetMusicGain(float gain)
{
    Lock lock(GetAudioLock());
    // Asked every frame; a playing source always has its sound's gain already.
    if (AudioSound* sound = FindSound(m_MusicSlot.handle); sound && sound->GetGain() != gain)
        sound->SetGain(gain);
}

bool OpenALAudioDevice::IsMusicPlaying()
{
    Lock lock(GetAudioLock());
    AudioSound* sound = FindSound(m_MusicSlot.handle);
    return sound && m_MusicSlot.source != 0 && sound->IsPlaying();
}
