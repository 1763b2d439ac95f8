#include "base/application/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

namespace
{
constexpr auto RoundPeriod = std::chrono::milliseconds(200);

using Lock = std::lock_guard<std::recursive_mutex>;
} // namespace

int32 AudioDevice::s_iHandleCounter = 0;

std::recursive_mutex& AudioDevice::GetAudioLock()
{
    // Lives for the whole process, so no teardown order can leave a thread on a dead lock.
    static std::recursive_mutex s_lock;
    return s_lock;
}

AudioDevice::AudioDevice()
{
    m_bThreadRunning.store(true);
    try
    {
        // The thread enters through a non-virtual member: the derived part of the device
        // is still being built here.
        m_Thread = std::thread([this] { ThreadMain(); });
    }
    catch (const std::system_error&)
    {
        m_bThreadRunning.store(false);
    }
}

AudioDevice::~AudioDevice()
{
    StopThread();
    DeleteAllSounds();
    if (m_pSink)
    {
        FreeCallback(m_pSink);
        m_pSink = nullptr;
    }
}

void AudioDevice::StopThread()
{
    {
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        m_bThreadRunning.store(false);
    }
    m_Wake.notify_all();
    if (!m_Thread.joinable())
        return;
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

void AudioDevice::ThreadMain()
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(m_WakeMutex);
            m_Wake.wait_for(lock, RoundPeriod, [this] { return !m_bThreadRunning.load(); });
        }
        if (!m_bThreadRunning.load())
            return;
        if (!m_bSuspended.load())
            StreamRound();
    }
}

void AudioDevice::StreamRound()
{
    Lock lock(GetAudioLock());
    const std::size_t count = m_Slots.size();
    for (std::size_t i = 0; i < count && i < m_Slots.size(); ++i)
    {
        const int32 handle = m_Slots[i].handle;
        if (handle == 0)
            continue;
        AudioSound* sound = FindSound(handle);
        if (sound && sound->IsStreamed())
            sound->UpdateStream();
    }
    const int32 music = m_MusicSlot.handle;
    if (music == 0)
        return;
    AudioSound* sound = FindSound(music);
    if (!sound || !sound->IsStreamed())
        return;
    sound->UpdateStream();
    if (!sound->IsPlaying())
        Notify(AudioDeviceEventMusicFinished);
}

void AudioDevice::Notify(int32 code)
{
    if (m_pSink)
        (*m_pSink)(code, 0);
}

void AudioDevice::GenSource(SourceSlot&) {}

void AudioDevice::DeleteSource(SourceSlot&) {}

void AudioDevice::Command(int32 code, int32 handle)
{
    Lock lock(GetAudioLock());
    if (!FindSound(handle))
        return;
    int32 index = -1;
    switch (code)
    {
    case SoundCommandPlay:
        index = FindFreeSlot();
        if (index >= 0)
            m_Slots[index].handle = handle;
        break;
    case SoundCommandStop:
    case SoundCommandPause:
        if (FindSlotOfSound(handle, index))
            m_Slots[index].handle = 0;
        break;
    default:
        break;
    }
}

int32 AudioDevice::CreateSound(const WString& path, int32 flags)
{
    AudioSound* sound = nullptr;
    if (const int32 existing = FindSoundByName(path))
        sound = CloneSound(existing, flags);
    if (!sound)
    {
        sound = NewSound();
        if (!sound)
            return 0;
        if (!sound->Load(path, flags))
        {
            delete sound;
            ErrorAt(u"AudioDevice", __LINE__)->DebugFormat(u"Sound file # could not be loaded.", path);
            return 0;
        }
    }
    const int32 handle = ++s_iHandleCounter;
    sound->SetHandle(handle);
    sound->SetGain(1.0f);
    try
    {
        using Bound = MethodCallback2Param<AudioDevice, void, int32, int32>;
        sound->SetNotifyCallback(NewCallback<Bound>(this, &AudioDevice::Command));
        Lock lock(GetAudioLock());
        m_Sounds[handle] = sound;
    }
    catch (...)
    {
        delete sound;
        throw;
    }
    return handle;
}

void AudioDevice::ReleaseSound(int32 handle)
{
    Lock lock(GetAudioLock());
    auto it = m_Sounds.find(handle);
    if (it == m_Sounds.end())
        return;
    AudioSound* sound = it->second;
    if (sound)
    {
        if (sound->HasStateFlag(SoundStateReservedSlot) && !sound->IsPlaying())
            Notify(AudioDeviceEventReservedReleased);
        sound->Stop();
    }
    m_Sounds.erase(handle);
    delete sound;
    if (handle == m_iEndedMusic)
        m_iEndedMusic = 0;
}

void AudioDevice::ReleaseAllSoundsExceptMusic()
{
    Lock lock(GetAudioLock());
    const int32 music = m_MusicSlot.handle;
    AudioSound* musicSound = nullptr;
    for (auto& [handle, sound] : m_Sounds)
    {
        if (handle == music)
            musicSound = sound;
        else if (sound)
            sound->Stop();
    }
    for (auto& [handle, sound] : m_Sounds)
        if (handle != music)
            delete sound;
    m_Sounds.clear();
    m_iEndedMusic = 0;
    if (musicSound)
        m_Sounds[music] = musicSound;
}

void AudioDevice::DeleteAllSounds()
{
    Lock lock(GetAudioLock());
    for (auto& [handle, sound] : m_Sounds)
        if (sound)
            sound->Stop();
    for (auto& [handle, sound] : m_Sounds)
        delete sound;
    m_Sounds.clear();
    m_iEndedMusic = 0;
}

AudioSound* AudioDevice::FindSound(int32 handle)
{
    if (handle == 0)
        return nullptr;
    Lock lock(GetAudioLock());
    auto it = m_Sounds.find(handle);
    return it == m_Sounds.end() ? nullptr : it->second;
}

int32 AudioDevice::FindSoundByName(const WString& path)
{
    Lock lock(GetAudioLock());
    for (const auto& [handle, sound] : m_Sounds)
        if (sound && sound->GetPath() == path)
            return handle;
    return 0;
}

int32 AudioDevice::AllocateSources(int32 wanted)
{
    Lock lock(GetAudioLock());
    DeleteSource(m_MusicSlot);
    for (SourceSlot& slot : m_Slots)
        DeleteSource(slot);
    m_Slots.clear();
    m_Slots.shrink_to_fit();
    if (wanted <= 0)
        return 0;
    const int32 most = GetMaxSources();
    if (most <= 1)
        return 0;
    const int32 count = std::min(wanted, most - 1);
    m_Slots.assign(static_cast<std::size_t>(count), SourceSlot{});
    for (SourceSlot& slot : m_Slots)
        GenSource(slot);
    GenSource(m_MusicSlot);
    return count;
}

int32 AudioDevice::FindFreeSlot()
{
    Lock lock(GetAudioLock());
    for (std::size_t i = 1; i < m_Slots.size(); ++i)
    {
        const int32 handle = m_Slots[i].handle;
        if (handle == 0)
            return static_cast<int32>(i);
        AudioSound* sound = FindSound(handle);
        if (!sound)
            return static_cast<int32>(i);
        if (sound->HasStateFlag(SoundStatePaused))
            continue;
        if (!sound->IsPlaying())
            return static_cast<int32>(i);
    }
    return -1;
}

bool AudioDevice::FindSlotOfSound(int32 handle, int32& index)
{
    if (handle == 0)
        return false;
    Lock lock(GetAudioLock());
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (m_Slots[i].handle == handle)
        {
            index = static_cast<int32>(i);
            return true;
        }
    }
    return false;
}

int32 AudioDevice::GetSlotCount()
{
    Lock lock(GetAudioLock());
    return static_cast<int32>(m_Slots.size());
}

SourceSlot AudioDevice::GetSlot(int32 index)
{
    Lock lock(GetAudioLock());
    if (index < 0 || static_cast<std::size_t>(index) >= m_Slots.size())
        return SourceSlot{};
    return m_Slots[static_cast<std::size_t>(index)];
}

SourceSlot AudioDevice::GetMusicSlot()
{
    Lock lock(GetAudioLock());
    return m_MusicSlot;
}
