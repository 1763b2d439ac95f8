#pragma once
// Decodes one OGG Vorbis file to 16-bit little-endian samples through the decoding
// library, six-channel data reordered to the 5.1 order of the output.
#include <cstdio>

#include "base/application/audio/VorbisLibrary.h"
#include "base/utils/Types.h"

class OggReader
{
public:
    OggReader() = default;
    ~OggReader() { Close(); }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    bool Open(const WString& path);
    // Decodes up to n bytes; true when any came.
    bool Read(uint8* memory, uint32 n, uint32& count);
    void Rewind();
    void Close();

    int32 GetRate() const { return m_iRate; }
    int32 GetChannels() const { return m_iChannels; }
    bool IsOpen() const { return m_bOpen; }

private:
    int32 m_iRate = 0;
    int32 m_iChannels = 0;
    std::FILE* m_pFile = nullptr;
    OggVorbis_File m_Decoder{};
    bool m_bOpen = false;
};
