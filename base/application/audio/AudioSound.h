#pragma once
// One sound object of the audio device. The device creates, owns and deletes it; the
// rest of the system holds its handle and reaches it through AudioDevice::FindSound.
// Every operation that touches the output sends a SoundCommand to the device, which
// carries it out under the audio lock on the slot the sound occupies.
#include <atomic>

#include "base/utils/Callback.h"
#include "base/utils/Types.h"

// Code and value: a SoundCommand and a handle towards the device, an event code and 0
// from the device to its sink. Made with NewCallback, released with FreeCallback.
using NotifyCallback = Callback2Param<void, int32, int32>;

enum SoundType : int32
{
    SoundTypeNone = 0,
    SoundTypeWav = 1,
    SoundTypeOgg = 2,
    SoundTypeMp3 = 3,
};

// The type a path names by its extension (case-blind): wav, ogg, mp3, else none.
SoundType GetSoundType(const WString& path);

enum SoundCommand : int32
{
    SoundCommandPlay = 0,
    SoundCommandStop = 1,
    SoundCommandPause = 2,
    SoundCommandQueryPlaying = 3,
    SoundCommandRewind = 4,
    SoundCommandApplyGain = 5,
    SoundCommandApplyPitch = 6,
    SoundCommandApplyMinDistance = 7,
    SoundCommandApplyMaxDistance = 8,
    SoundCommandApplyPosition = 9,
    SoundCommandApplyVelocity = 10,
    SoundCommandUpdateStream = 11,
    SoundCommandApplyRolloff = 12,
};

// Bits of the sound's state byte. The device reads paused, looping and reserved slot;
// audible and keep-during-pause belong to the audio system.
enum SoundStateBits : uint8
{
    SoundStateAudible = 0x01,
    SoundStatePaused = 0x02,
    SoundStateLooping = 0x04,
    SoundStateKeepDuringPause = 0x08,
    SoundStateReservedSlot = 0x10,
};

// Creation flags: bit 0 makes a positional (3D) sound, otherwise it is heard at the listener.
enum SoundFlags : int32
{
    SoundFlagPositional = 0x1,
};

class AudioSound
{
public:
    AudioSound() = default;
    virtual ~AudioSound();
    AudioSound(const AudioSound&) = delete;
    AudioSound& operator=(const AudioSound&) = delete;

    virtual void Unload() = 0;
    virtual bool Load(const WString& path, int32 flags) = 0;
    virtual bool IsStreamed() const { return false; }
    virtual void UpdateStream();
    virtual void UpdateRolloff();
    // Asks the device; false when the sound holds no source.
    virtual bool IsPlaying() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Rewind() = 0;
    // Clamped to [0.5, 2.0].
    virtual void SetPitch(float pitch) = 0;
    virtual void SetGain(float gain) = 0;
    virtual float GetMaxDistance() const = 0;
    virtual float GetMinDistance() const = 0;
    virtual void GetPosition(float& x, float& y, float& z) const = 0;
    virtual void GetVelocity(float& x, float& y, float& z) const = 0;
    virtual void SetMaxDistance(float distance) = 0;
    virtual void SetMinDistance(float distance) = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetVelocity(float x, float y, float z) = 0;

    // The state byte (SoundStateBits). Atomic: the streaming thread reads the looping
    // bit while the main thread may change the others.
    uint8 GetStateFlags() const { return m_uStateFlags.load(); }
    void SetStateFlags(uint8 flags) { m_uStateFlags.store(flags); }
    bool HasStateFlag(uint8 bit) const { return (m_uStateFlags.load() & bit) != 0; }
    void SetStateFlag(uint8 bit, bool on)
    {
        if (on)
            m_uStateFlags.fetch_or(bit);
        else
            m_uStateFlags.fetch_and(static_cast<uint8>(~bit));
    }

    int32 GetHandle() const { return m_iHandle; }
    void SetHandle(int32 handle) { m_iHandle = handle; }
    const WString& GetPath() const { return m_sPath; }
    SoundType GetType() const { return m_eType; }
    int32 GetFlags() const { return m_iFlags; }
    bool IsPositional() const { return (m_iFlags & SoundFlagPositional) != 0; }
    float GetGain() const { return m_fGain; }
    float GetPitch() const { return m_fPitch; }
    // The id of the game object the audio system attached the sound to; the device never reads it.
    int32 GetOwner() const { return m_iOwner; }
    void SetOwner(int32 owner) { m_iOwner = owner; }

    // Takes ownership of callback (the previous one is released); null detaches the sound.
    void SetNotifyCallback(NotifyCallback* callback);

protected:
    // Sends one command to the device; nothing while no callback is set.
    void Send(SoundCommand command);

    std::atomic<uint8> m_uStateFlags{0};
    NotifyCallback* m_pNotify = nullptr;
    float m_afPosition[3] = {0.0f, 0.0f, 0.0f};
    float m_afVelocity[3] = {0.0f, 0.0f, 0.0f};
    WString m_sPath;
    SoundType m_eType = SoundTypeNone;
    int32 m_iFlags = 0;
    int32 m_iHandle = 0;
    float m_fGain = 1.0f;
    float m_fPitch = 1.0f;
    int32 m_iOwner = 0;
};
