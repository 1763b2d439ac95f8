#pragma once
// The layer between the audio system and the output: owns every sound object under an
// integer handle, lends playing sounds a source from a fixed slot table (slot 0 kept for
// reserved-slot sounds), keeps one extra source for the music, and runs the streaming
// thread that tops up streamed sounds every 200 ms.
//
// Threads: everything runs on the main thread except the streaming thread's rounds,
// which hold the audio lock (recursive) for their whole length. The sink's code 1
// (music finished) is called on the streaming thread with the lock held; a caller that
// shares state with that handler takes the same lock (GetAudioLock).
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "base/application/audio/AudioSound.h"
#include "base/utils/Types.h"

struct SourceSlot
{
    int32 handle = 0;  // the sound occupying the slot, 0 when free
    uint32 source = 0; // output source name, 0 when none
};

// Events the device reports to its sink as sink(code, 0).
enum AudioDeviceEvent : int32
{
    AudioDeviceEventMusicFinished = 1,
    AudioDeviceEventReservedReleased = 2,
};

class AudioDevice
{
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual void GenSource(SourceSlot& slot);
    virtual void DeleteSource(SourceSlot& slot);
    virtual AudioSound* NewSound() = 0;
    virtual AudioSound* CloneSound(int32 handle, int32 flags) = 0;
    // Takes ownership of sink on success (released by Shutdown); on false the caller keeps it.
    virtual bool Initialize(int32 unused, NotifyCallback* sink) = 0;
    virtual void Shutdown() = 0;
    virtual void Command(int32 code, int32 handle);
    virtual int32 GetMaxSources() = 0;
    virtual bool SetListenerVelocity(float x, float y, float z, int32 unused) = 0;
    virtual bool SetListenerPosition(float x, float y, float z, int32 unused) = 0;
    virtual bool SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ,
                                        int32 unused) = 0;
    virtual bool SetDistanceScale(float scale, int32 unused) = 0;
    virtual bool SetDopplerFactor(float factor, int32 unused) = 0;
    virtual bool SetDistanceFactor(float factor, int32 unused) = 0;
    virtual bool EndUpdate() { return true; }
    virtual bool SetMusic(const WString& path) = 0;
    virtual void PlayMusic() = 0;
    virtual void ReleaseMusic() = 0;
    // Pause answers the byte offset it paused at; resume answers 0.
    virtual int32 PauseMusic(bool pause) = 0;
    virtual void SetMusicOffset(int32 bytes) = 0;
    virtual int32 GetMusicOffset() = 0;
    virtual float GetMusicGain() = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual bool IsMusicPlaying() = 0;
    virtual int32 GetStatus() = 0;
    virtual void Flush() {}

    // The streaming thread's body: a round every 200 ms until the device stops it.
    void ThreadMain();

    // Handle of a new sound for the file at path (a full system path), 0 on failure.
    int32 CreateSound(const WString& path, int32 flags);
    // Stops and deletes the sound; 0 and unknown handles are ignored.
    void ReleaseSound(int32 handle);
    void ReleaseAllSoundsExceptMusic();
    // Null for 0 and unknown handles. Valid until the sound is released (main thread only).
    AudioSound* FindSound(int32 handle);
    // First sound whose path equals path exactly, or 0.
    int32 FindSoundByName(const WString& path);
    // Rebuilds the slot table and the music source; answers the number of table slots.
    int32 AllocateSources(int32 wanted);
    // A slot a new ordinary sound may take (never 0), or -1.
    int32 FindFreeSlot();
    bool FindSlotOfSound(int32 handle, int32& index);

    // The slot table as it is now (the audio system walks it to reach sounds with a voice).
    int32 GetSlotCount();
    SourceSlot GetSlot(int32 index); // {0, 0} outside the table
    SourceSlot GetMusicSlot();
    int32 GetMusicHandle() { return GetMusicSlot().handle; }

    // While suspended the streaming thread skips its rounds (the application is inactive).
    void SetSuspended(bool suspended) { m_bSuspended.store(suspended); }
    bool IsSuspended() const { return m_bSuspended.load(); }
    bool IsThreadRunning() const { return m_bThreadRunning.load(); }

    // The one audio lock, shared by the main thread's sound operations and the rounds.
    static std::recursive_mutex& GetAudioLock();

protected:
    // Ends the streaming thread and waits for it. Every concrete device calls it first in
    // its destructor, so no round runs while the output or the device goes away.
    void StopThread();
    // Stops and deletes every sound and empties the map.
    void DeleteAllSounds();
    // Calls the sink, when one is set.
    void Notify(int32 code);
    // One round of the streaming thread (under the audio lock).
    void StreamRound();

    std::unordered_map<int32, AudioSound*> m_Sounds;
    NotifyCallback* m_pSink = nullptr;
    STDvector<SourceSlot> m_Slots;
    SourceSlot m_MusicSlot;
    // The music whose stream ended: its slot no longer names it, but releasing the music
    // still deletes it (with its open file and buffers).
    int32 m_iEndedMusic = 0;

private:
    std::atomic<bool> m_bSuspended{false};
    std::atomic<bool> m_bThreadRunning{false};
    std::thread m_Thread;
    std::mutex m_WakeMutex;
    std::condition_variable m_Wake;

    static int32 s_iHandleCounter;
};
