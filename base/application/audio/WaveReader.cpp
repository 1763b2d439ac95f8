/*
 * Parses RIFF/WAVE files and serves their sample bytes, then maps the format block to an OpenAL
 * format value. Open walks the chunks and records kind, format, data offset and data size; ReadAll
 * and Read depend on those values and on the file staying open. Both readers share one file
 * position, so streaming starts with SeekToData and a ReadAll in between moves the stream.
 * GetWaveFormat needs only the parsed block, but it calls into OpenAL.
 */
#include "base/application/audio/WaveReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/application/audio/OpenAlLibrary.h"
#include "platform/win32/Win32.h"

namespace
{
// Compares four bytes without regard to ASCII case; lower must already be lower-case, as only the
// file's side is folded.
bool SameId(const uint8* id, const char* lower)
{
    for (int i = 0; i < 4; ++i)
    {
        uint8 c = id[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<uint8>(c - 'A' + 'a');
        if (c != static_cast<uint8>(lower[i]))
            return false;
    }
    return true;
}

// Assembles the value by shifts, so neither the host's byte order nor the alignment of p matters:
// 10 01 00 00 (hex) gives 0x110, or 272. The casts come first so that a top byte of 0x80 or more
// is not shifted into a sign bit.
uint32 ReadU32(const uint8* p)
{
    return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24);
}

uint16 ReadU16(const uint8* p)
{
    return static_cast<uint16>(p[0] | (p[1] << 8));
}

// The stored little-endian bytes of a format chunk into the block.
void DecodeFormat(const uint8* raw, WaveFormatBlock& out, bool extensible)
{
    out = WaveFormatBlock{};
    out.formatTag = ReadU16(raw);
    out.channels = ReadU16(raw + 2);
    out.samplesPerSec = ReadU32(raw + 4);
    out.avgBytesPerSec = ReadU32(raw + 8);
    out.blockAlign = ReadU16(raw + 12);
    out.bitsPerSample = ReadU16(raw + 14);
    if (!extensible)
        return;
    out.extensionSize = ReadU16(raw + 16);
    out.validBitsPerSample = ReadU16(raw + 18);
    out.channelMask = ReadU32(raw + 20);
    std::memcpy(out.subFormat, raw + 24, 16);
}

// Seeking past the end of a file succeeds, so an overlong chunk length is not noticed here; the
// next header read comes up short and ends the walk.
bool Skip(std::FILE* file, int64 bytes)
{
    return fseeko(file, static_cast<off_t>(bytes), SEEK_CUR) == 0;
}
} // namespace

WaveReader::~WaveReader()
{
    Close();
    FreeData();
}

bool WaveReader::Open(const WString& path)
{
    if (path.empty())
        return false;
    Close();
    // Cleared before the file is opened, so a failed open reports no kind and no data instead of
    // the previous file's.
    m_iKind = WaveKindNone;
    m_uDataSize = 0;
    m_iDataOffset = 0;
    m_pFile = win32::OpenFile(path, "rb");
    if (!m_pFile)
        return false;

    uint8 header[12];
    if (std::fread(header, 1, sizeof(header), m_pFile) == sizeof(header) && SameId(header, "riff") &&
        SameId(header + 8, "wave"))
    {
        uint8 chunk[8];
        // The walk continues after the data chunk, so a format block may also follow it. If a
        // chunk type repeats, the last usable one counts.
        while (std::fread(chunk, 1, sizeof(chunk), m_pFile) == sizeof(chunk))
        {
            const uint32 length = ReadU32(chunk + 4);
            if (SameId(chunk, "fmt "))
            {
                // A block larger than the 40-byte struct is skipped whole, which also keeps the
                // read below within raw.
                if (length > sizeof(WaveFormatBlock))
                {
                    if (!Skip(m_pFile, length))
                        break;
                }
                else
                {
                    // A short block leaves the rest zero; a tag is only taken with all its fields.
                    uint8 raw[sizeof(WaveFormatBlock)] = {};
                    if (std::fread(raw, 1, length, m_pFile) != length)
                        break;
                    const uint16 tag = ReadU16(raw);
                    if (tag == 1 && length >= 16)
                    {
                        DecodeFormat(raw, m_Format, false);
                        m_iKind = WaveKindPcm;
                    }
                    else if (tag == 0xFFFE && length >= 40)
                    {
                        DecodeFormat(raw, m_Format, true);
                        m_iKind = WaveKindExtensible;
                    }
                }
            }
            else if (SameId(chunk, "data"))
            {
                m_uDataSize = length;
                // The position just after the chunk header is the first data byte.
                m_iDataOffset = ftello(m_pFile);
                if (!Skip(m_pFile, length))
                    break;
            }
            else if (!Skip(m_pFile, length))
                break;
            // RIFF pads chunks to an even size without counting the pad byte: after a chunk of
            // length 5 the next header starts 6 bytes on.
            if ((length & 1) != 0 && !Skip(m_pFile, 1))
                break;
        }
    }
    return m_uDataSize != 0 && m_iDataOffset > 0 && (m_iKind == WaveKindPcm || m_iKind == WaveKindExtensible);
}

bool WaveReader::ReadAll()
{
    if (!m_pFile || m_uDataSize == 0)
        return false;
    FreeData();
    m_pData = static_cast<uint8*>(std::malloc(m_uDataSize));
    if (!m_pData)
        return false;
    // On a failed seek or short read the buffer stays allocated until FreeData, the next ReadAll
    // or the destructor, so the return value decides whether its contents count.
    if (!SeekToData())
        return false;
    return std::fread(m_pData, 1, m_uDataSize, m_pFile) == m_uDataSize;
}

bool WaveReader::Read(uint8* memory, uint32 n, uint32& count)
{
    count = 0;
    if (!memory || !m_pFile)
        return false;
    const int64 position = ftello(m_pFile);
    const int64 end = m_iDataOffset + static_cast<int64>(m_uDataSize);
    // Open leaves the file wherever the walk ended, so without a SeekToData first this test
    // normally refuses the read.
    if (position < m_iDataOffset || position >= end)
        return false;
    // Chunks after the data must not be played as sound: with 1000 data bytes, 900 of them read
    // and n = 400, wanted is 100.
    const uint32 wanted = static_cast<uint32>(std::min<int64>(n, end - position));
    count = static_cast<uint32>(std::fread(memory, 1, wanted, m_pFile));
    return count != 0;
}

bool WaveReader::SeekToData()
{
    return m_pFile && fseeko(m_pFile, static_cast<off_t>(m_iDataOffset), SEEK_SET) == 0;
}

void WaveReader::Close()
{
    if (m_pFile)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

void WaveReader::FreeData()
{
    std::free(m_pData);
    m_pData = nullptr;
}

// Picks a format name and asks OpenAL for its value at run time, because the multichannel formats
// belong to an extension that an implementation may lack. On false, format keeps its old value.
bool GetWaveFormat(const WaveReader& reader, int32& format)
{
    const WaveFormatBlock& f = reader.GetFormat();
    const bool is16 = f.bitsPerSample == 16;
    const char* name = nullptr;
    auto pcm = [&](uint16 channels) -> const char*
    {
        switch (channels)
        {
        case 1:
            return is16 ? "AL_FORMAT_MONO16" : "AL_FORMAT_MONO8";
        case 2:
            return is16 ? "AL_FORMAT_STEREO16" : "AL_FORMAT_STEREO8";
        case 4:
            return is16 ? "AL_FORMAT_QUAD16" : nullptr;
        default:
            return nullptr;
        }
    };
    if (reader.GetKind() == WaveKindPcm)
        name = pcm(f.channels);
    else if (reader.GetKind() == WaveKindExtensible)
    {
        // Here the channel count alone does not decide: two channels with mask 0x3 give the stereo
        // format, with 0x30 the rear one, and with another mask none.
        if (f.channels == 1 && f.channelMask == 0x4)
            name = pcm(1);
        else if (f.channels == 2 && f.channelMask == 0x3)
            name = pcm(2);
        else if (is16 && f.channels == 2 && f.channelMask == 0x30)
            name = "AL_FORMAT_REAR16";
        else if (is16 && f.channels == 4 && f.channelMask == 0x33)
            name = "AL_FORMAT_QUAD16";
        else if (is16 && f.channels == 6 && f.channelMask == 0x3F)
            name = "AL_FORMAT_51CHN16";
        else if (is16 && f.channels == 7 && f.channelMask == 0x13F)
            name = "AL_FORMAT_61CHN16";
        else if (is16 && f.channels == 8 && f.channelMask == 0x63F)
            name = "AL_FORMAT_71CHN16";
    }
    if (!name)
        return false;
    const ALenum value = alGetEnumValue(name);
    // Either value is taken to mean that OpenAL does not know the name.
    if (value == 0 || value == -1)
        return false;
    format = value;
    return true;
}
