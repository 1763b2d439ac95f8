#pragma once
// The sound object of the OpenAL device. Short WAV files (up to 512 KiB of data) load
// into one static buffer that sounds of the same path share; longer WAV files and every
// OGG file stream through four buffers of about 250 ms that the streaming thread refills.
#include "base/application/audio/AudioSound.h"
#include "base/application/audio/OggReader.h"
#include "base/application/audio/WaveReader.h"
#include "base/utils/Types.h"

class OpenALSound : public AudioSound
{
public:
    static constexpr uint32 StaticLimit = 524288; // bytes of WAV data kept in one buffer
    static constexpr int32 StreamBufferCount = 4;

    OpenALSound() = default;
    ~OpenALSound() override;

    void Unload() override;
    bool Load(const WString& path, int32 flags) override;
    bool IsStreamed() const override { return m_pStreamBuffers != nullptr; }
    bool IsPlaying() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Rewind() override;
    void SetPitch(float pitch) override;
    void SetGain(float gain) override;
    float GetMaxDistance() const override { return m_fMaxDistance; }
    float GetMinDistance() const override { return m_fMinDistance; }
    void GetPosition(float& x, float& y, float& z) const override;
    void GetVelocity(float& x, float& y, float& z) const override;
    void SetMaxDistance(float distance) override;
    void SetMinDistance(float distance) override;
    void SetPosition(float x, float y, float z) override;
    void SetVelocity(float x, float y, float z) override;

    // A sound sharing the static buffer of another (the caller counted the reference).
    void InitClone(const WString& path, int32 flags, uint32 staticBuffer, SoundType type);

    bool LoadWav();
    bool LoadOgg();
    // Decodes the next chunk into buffer; false when no data came.
    bool FillBuffer(uint32 buffer);
    // Back to the start, then fills the stream buffers in order; answers how many got
    // data (a short stream fills fewer than four, and only those may be queued).
    int32 Prefill();

    uint32 GetStaticBuffer() const { return m_uStaticBuffer; }
    int32 GetFormat() const { return m_iFormat; }
    const uint32* GetStreamBuffers() const { return m_pStreamBuffers; }
    int32 GetStreamBufferCount() const { return m_iStreamBufferCount; }
    uint32 GetChunkSize() const { return m_uChunkSize; }
    // The bytes the last FillBuffer decoded.
    const uint8* GetChunkMemory() const { return m_pChunk; }
    int32 GetSavedOffset() const { return m_iSavedOffset; }
    void SetSavedOffset(int32 offset) { m_iSavedOffset = offset; }
    void SetPlayingAnswer(bool playing) { m_bLastPlaying = playing; }

private:
    WaveReader m_Wave;
    OggReader m_Ogg;
    float m_fMinDistance = 0.0f;
    float m_fMaxDistance = 0.0f;
    uint32 m_uStaticBuffer = 0;
    int32 m_iFormat = 0;
    uint32* m_pStreamBuffers = nullptr;
    int32 m_iStreamBufferCount = 0;
    uint32 m_uChunkSize = 0;
    uint8* m_pChunk = nullptr;
    int32 m_iSavedOffset = 0;
    bool m_bLastPlaying = false;
};
