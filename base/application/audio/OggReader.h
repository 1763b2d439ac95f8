#pragma once
// Decodes one OGG Vorbis file to 16-bit little-endian samples through the decoding
// library, six-channel data reordered to the 5.1 order of the output. The file is read
// whole when opened: the library looks at its start and end before decoding and would
// otherwise read the file several times over.
#include <cstddef>
#include <cstdint>
#include <vector>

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

    // The file's bytes and the position the library's read and seek move.
    struct Bytes
    {
        std::vector<std::uint8_t> data;
        std::size_t at = 0;
    };

private:
    int32 m_iRate = 0;
    int32 m_iChannels = 0;
    Bytes m_File;
    OggVorbis_File m_Decoder{};
    bool m_bOpen = false;
};
