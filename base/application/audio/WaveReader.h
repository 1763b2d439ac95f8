#pragma once
// Reads RIFF/WAVE files: the PCM or extensible PCM format block and the place and size
// of the data chunk; then the whole data at once or the next piece for streaming.
#include <cstdio>

#include "base/utils/Types.h"

#pragma pack(push, 1)
struct WaveFormatBlock
{
    uint16 formatTag = 0; // 1 PCM, 0xFFFE extensible
    uint16 channels = 0;
    uint32 samplesPerSec = 0;
    uint32 avgBytesPerSec = 0;
    uint16 blockAlign = 0;
    uint16 bitsPerSample = 0;
    // extensible only
    uint16 extensionSize = 0;
    uint16 validBitsPerSample = 0;
    uint32 channelMask = 0;
    uint8 subFormat[16] = {};
};
#pragma pack(pop)
static_assert(sizeof(WaveFormatBlock) == 40);

enum WaveKind : int32
{
    WaveKindNone = 0,
    WaveKindPcm = 1,
    WaveKindExtensible = 2,
};

class WaveReader
{
public:
    WaveReader() = default;
    ~WaveReader();
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    // Walks the chunks; true when a usable format block and a data chunk were found.
    // The file stays open either way.
    bool Open(const WString& path);
    // Reads the whole data chunk into memory; true only when every byte was read.
    bool ReadAll();
    // Reads up to n bytes, never past the end of the data chunk.
    bool Read(uint8* memory, uint32 n, uint32& count);
    // Positions the file at the first data byte.
    bool SeekToData();
    void Close();
    void FreeData();

    int32 GetKind() const { return m_iKind; }
    const WaveFormatBlock& GetFormat() const { return m_Format; }
    const uint8* GetData() const { return m_pData; }
    uint32 GetDataSize() const { return m_uDataSize; }
    int64 GetDataOffset() const { return m_iDataOffset; }
    bool IsOpen() const { return m_pFile != nullptr; }

private:
    int32 m_iKind = WaveKindNone;
    WaveFormatBlock m_Format;
    uint8* m_pData = nullptr;
    uint32 m_uDataSize = 0;
    std::FILE* m_pFile = nullptr;
    int64 m_iDataOffset = 0; // 64-bit: data may start past 2 GiB
};

// The OpenAL buffer format of a WAV file's format block, false when there is none.
bool GetWaveFormat(const WaveReader& reader, int32& format);
