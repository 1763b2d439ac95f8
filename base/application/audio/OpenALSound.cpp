/*
 * Loads a wave or Ogg file into OpenAL buffers and holds the sound's state, while the device owns
 * the source that plays it. Small waves go whole into one static buffer; larger waves and Ogg
 * files keep their file open and pass through a set of stream buffers, which FillBuffer refills as
 * the device takes them off the queue. Controls send a command, and the device reads the values
 * back through the getters, so a setter has to store its value before it sends.
 */
#include "base/application/audio/OpenALSound.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/BufferRefTable.h"
#include "base/application/audio/OpenAlLibrary.h"

namespace
{
// OpenAL only takes whole sample frames.
uint32 FrameBytes(int32 channels, int32 bitsPerSample)
{
    // Never 0, even for 0 channels, so callers can take a remainder by it. Stereo at 16 bits gives
    // 4; a depth other than 16 counts as one byte a sample.
    const uint32 frame = static_cast<uint32>(std::max(channels, 1)) * (bitsPerSample == 16 ? 2u : 1u);
    return frame;
}
} // namespace

OpenALSound::~OpenALSound()
{
    Unload();
    // Unload closes the wave only for a streamed sound, and a load refused half-way can leave it
    // open.
    m_Wave.Close();
    m_Wave.FreeData();
}

bool OpenALSound::Load(const WString& path, int32 flags)
{
    m_sPath = path;
    m_iFlags = flags;
    m_eType = GetSoundType(path);
    switch (m_eType)
    {
    case SoundTypeWav:
        return LoadWav();
    case SoundTypeOgg:
        return LoadOgg();
    default:
        return false;
    }
}

// The caller has already added the reference to the shared buffer (see CloneSound); this sound's
// Unload gives it back.
void OpenALSound::InitClone(const WString& path, int32 flags, uint32 staticBuffer, SoundType type)
{
    m_sPath = path;
    m_iFlags = flags;
    m_uStaticBuffer = staticBuffer;
    m_eType = type;
}

bool OpenALSound::LoadWav()
{
    if (!m_Wave.Open(m_sPath) || !GetWaveFormat(m_Wave, m_iFormat))
        return false;
    const WaveFormatBlock& format = m_Wave.GetFormat();
    // A block alignment of 0 would divide by zero, and a chunk that rounds down to
    // nothing could never stream: such files are refused.
    if (format.blockAlign == 0)
        return false;
    // A quarter of a second, cut to whole blocks: 44100 bytes a second with blocks of 2 gives
    // 11025, then 11024.
    const uint32 quarter = format.avgBytesPerSec / 4;
    m_uChunkSize = quarter - quarter % format.blockAlign;
    if (m_uChunkSize == 0)
        return false;

    if (m_Wave.GetDataSize() <= StaticLimit)
    {
        if (!m_Wave.ReadAll())
            return false;
        if (!GenBuffers(1, &m_uStaticBuffer))
            return false;
        const uint32 frame = FrameBytes(format.channels, format.bitsPerSample);
        const uint32 size = m_Wave.GetDataSize() - m_Wave.GetDataSize() % frame;
        // Clears an older error, so that the check below speaks for this upload alone.
        alGetError();
        alBufferData(m_uStaticBuffer, m_iFormat, m_Wave.GetData(), static_cast<ALsizei>(size),
                     static_cast<ALsizei>(format.samplesPerSec));
        const bool filled = alGetError() == AL_NO_ERROR;
        // OpenAL has copied the samples by now, so the file's own copy can go.
        m_Wave.Close();
        m_Wave.FreeData();
        if (!filled)
        {
            ReleaseBuffers(1, &m_uStaticBuffer);
            // Zeroed so that Unload does not release the buffer a second time.
            m_uStaticBuffer = 0;
            return false;
        }
        return true;
    }

    if (!m_Wave.SeekToData())
        return false;
    m_pStreamBuffers = new uint32[StreamBufferCount]();
    m_pChunk = static_cast<uint8*>(std::malloc(m_uChunkSize));
    if (!m_pChunk || !GenBuffers(StreamBufferCount, m_pStreamBuffers))
    {
        std::free(m_pChunk);
        m_pChunk = nullptr;
        delete[] m_pStreamBuffers;
        m_pStreamBuffers = nullptr;
        return false;
    }
    // Set only once the buffers exist, since Unload releases this many.
    m_iStreamBufferCount = StreamBufferCount;
    return true;
}

bool OpenALSound::LoadOgg()
{
    if (!m_Ogg.Open(m_sPath))
        return false;
    const uint32 rate = static_cast<uint32>(std::max(m_Ogg.GetRate(), 0));
    // Each chunk is a quarter of a second of 16-bit samples, cut to whole frames of 2, 4, 8 or 12
    // bytes. Six channels at 22050 Hz give 66150, then 66144; 12 is no power of two, hence the
    // remainder instead of a mask.
    switch (m_Ogg.GetChannels())
    {
    case 1:
        m_iFormat = AL_FORMAT_MONO16;
        m_uChunkSize = (rate / 2) & ~1u;
        break;
    case 2:
        m_iFormat = AL_FORMAT_STEREO16;
        m_uChunkSize = rate & ~3u;
        break;
    case 4:
        m_iFormat = alGetEnumValue("AL_FORMAT_QUAD16");
        m_uChunkSize = (2 * rate) & ~7u;
        break;
    case 6:
        m_iFormat = alGetEnumValue("AL_FORMAT_51CHN16");
        m_uChunkSize = 3 * rate - (3 * rate) % 12;
        break;
    default:
        m_Ogg.Close();
        return false;
    }
    if (m_uChunkSize == 0 || m_iFormat == 0 || m_iFormat == -1)
    {
        m_Ogg.Close();
        return false;
    }
    m_pStreamBuffers = new uint32[StreamBufferCount]();
    if (!GenBuffers(StreamBufferCount, m_pStreamBuffers))
    {
        delete[] m_pStreamBuffers;
        m_pStreamBuffers = nullptr;
        m_Ogg.Close();
        return false;
    }
    m_iStreamBufferCount = StreamBufferCount;
    m_pChunk = static_cast<uint8*>(std::malloc(m_uChunkSize));
    if (!m_pChunk)
    {
        // The buffers exist and are counted by now, so Unload can release them along with the
        // file.
        Unload();
        return false;
    }
    return true;
}

// False means that nothing was uploaded and the buffer must not be queued. At the end of a sound
// that does not loop, the queue so runs dry and the device frees the slot.
bool OpenALSound::FillBuffer(uint32 buffer)
{
    if (!m_pChunk)
        return false;
    const bool looping = HasStateFlag(SoundStateLooping);
    uint32 total = 0;
    uint32 frequency = 0;
    uint32 frame = 1;
    if (m_eType == SoundTypeOgg)
    {
        m_Ogg.Read(m_pChunk, m_uChunkSize, total);
        // A looping sound fills the rest from its start, so no gap is heard: with 10000 bytes left
        // of a 44100-byte chunk, 34100 come from the beginning.
        if (looping && total < m_uChunkSize)
        {
            uint32 more = 0;
            m_Ogg.Rewind();
            m_Ogg.Read(m_pChunk + total, m_uChunkSize - total, more);
            total += more;
        }
        frequency = static_cast<uint32>(m_Ogg.GetRate());
        frame = FrameBytes(m_Ogg.GetChannels(), 16);
    }
    else if (m_eType == SoundTypeWav)
    {
        m_Wave.Read(m_pChunk, m_uChunkSize, total);
        if (looping && total < m_uChunkSize)
        {
            uint32 more = 0;
            m_Wave.SeekToData();
            m_Wave.Read(m_pChunk + total, m_uChunkSize - total, more);
            total += more;
        }
        frequency = m_Wave.GetFormat().samplesPerSec;
        frame = FrameBytes(m_Wave.GetFormat().channels, m_Wave.GetFormat().bitsPerSample);
    }
    total -= total % frame;
    if (total == 0)
        return false;
    alBufferData(buffer, m_iFormat, m_pChunk, static_cast<ALsizei>(total), static_cast<ALsizei>(frequency));
    return true;
}

int32 OpenALSound::Prefill()
{
    if (!IsStreamed())
        return 0;
    if (m_Wave.IsOpen())
        m_Wave.SeekToData();
    if (m_Ogg.IsOpen())
        m_Ogg.Rewind();
    int32 filled = 0;
    for (int32 i = 0; i < m_iStreamBufferCount; ++i)
    {
        // Stopping at the first failure keeps the filled buffers at the front of the array, where
        // CommandPlay queues them by count.
        if (!FillBuffer(m_pStreamBuffers[i]))
            break;
        ++filled;
    }
    return filled;
}

void OpenALSound::Unload()
{
    if (m_pStreamBuffers)
    {
        ReleaseBuffers(m_iStreamBufferCount, m_pStreamBuffers);
        std::free(m_pChunk);
        m_pChunk = nullptr;
        delete[] m_pStreamBuffers;
        m_pStreamBuffers = nullptr;
        m_iStreamBufferCount = 0;
        m_Wave.Close();
        m_Wave.FreeData();
        m_Ogg.Close();
    }
    else if (m_uStaticBuffer != 0)
    {
        ReleaseBuffers(1, &m_uStaticBuffer);
        m_uStaticBuffer = 0;
    }
}

bool OpenALSound::IsPlaying()
{
    // The streaming thread asks too: the answer is written and read under the lock.
    std::lock_guard<std::recursive_mutex> lock(AudioDevice::GetAudioLock());
    // The device answers only for a sound that holds a slot with a source; for others this false
    // stands.
    m_bLastPlaying = false;
    Send(SoundCommandQueryPlaying);
    return m_bLastPlaying;
}

void OpenALSound::Play()
{
    // Sent before the flag is cleared: CommandPlay reads it to start a static sound at its saved
    // offset. A stream starts over, as CommandPlay stops it first.
    Send(SoundCommandPlay);
    SetStateFlag(SoundStatePaused, false);
}

void OpenALSound::Stop()
{
    Send(SoundCommandStop);
    // Looping is dropped too, which is why CommandPlay saves and restores it around its own call.
    SetStateFlag(SoundStatePaused | SoundStateLooping, false);
}

void OpenALSound::Pause()
{
    // The device saves the byte offset and gives up the slot, so resuming goes through Play.
    Send(SoundCommandPause);
    SetStateFlag(SoundStatePaused, true);
}

void OpenALSound::Rewind()
{
    Send(SoundCommandRewind);
}

void OpenALSound::SetPitch(float pitch)
{
    m_fPitch = std::clamp(pitch, 0.5f, 2.0f);
    Send(SoundCommandApplyPitch);
}

void OpenALSound::SetGain(float gain)
{
    m_fGain = gain;
    // The device applies the square of the gain: 0.5 plays at 0.25.
    Send(SoundCommandApplyGain);
}

void OpenALSound::GetPosition(float& x, float& y, float& z) const
{
    x = m_afPosition[0];
    y = m_afPosition[1];
    z = m_afPosition[2];
}

void OpenALSound::GetVelocity(float& x, float& y, float& z) const
{
    x = m_afVelocity[0];
    y = m_afVelocity[1];
    z = m_afVelocity[2];
}

void OpenALSound::SetMaxDistance(float distance)
{
    m_fMaxDistance = distance;
    Send(SoundCommandApplyMaxDistance);
}

void OpenALSound::SetMinDistance(float distance)
{
    m_fMinDistance = distance;
    // OpenALAudioDevice does nothing on this command.
    Send(SoundCommandApplyMinDistance);
}

void OpenALSound::SetPosition(float x, float y, float z)
{
    m_afPosition[0] = x;
    m_afPosition[1] = y;
    m_afPosition[2] = z;
    // Moves the source only; its rolloff, which depends on the distance, has a command of its own.
    Send(SoundCommandApplyPosition);
}

void OpenALSound::SetVelocity(float x, float y, float z)
{
    m_afVelocity[0] = x;
    m_afVelocity[1] = y;
    m_afVelocity[2] = z;
    // Without a slot this changes no source; the stored velocity is applied when a positional
    // sound next plays.
    Send(SoundCommandApplyVelocity);
}
