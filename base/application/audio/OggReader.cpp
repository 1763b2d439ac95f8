/*
 * Decodes Ogg Vorbis from memory: opening fills a byte buffer, and the library pulls from it
 * through the read, seek and tell callbacks, which share one position. Samples come only after a
 * successful open. Closing ends the decoder before dropping the bytes it reads from.
 */
#include "base/application/audio/OggReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/win32/Win32.h"

namespace
{
size_t ReadBytes(void* ptr, size_t size, size_t count, void* source)
{
    auto* file = static_cast<OggReader::Bytes*>(source);
    if (size == 0 || file->at >= file->data.size())
        return 0;
    // Whole items only: with 10 bytes left and a size of 4, two items are copied and the position
    // moves by 8.
    const std::size_t items = std::min(count, (file->data.size() - file->at) / size);
    std::memcpy(ptr, file->data.data() + file->at, items * size);
    file->at += items * size;
    return items;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<OggReader::Bytes*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(file->at);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(file->data.size());
    else if (whence != SEEK_SET)
        return -1;
    // Refuses a target before the start; one past the end is accepted, and the next read then
    // returns 0.
    if (offset < -base)
        return -1;
    file->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellBytes(void* source)
{
    return static_cast<long>(static_cast<OggReader::Bytes*>(source)->at);
}

// Vorbis order (L, C, R, rear L, rear R, LFE) to the output's 5.1 order (L, R, C, LFE, rear L, rear R).
void ReorderSixChannels(uint8* memory, uint32 count)
{
    constexpr uint32 frameBytes = 12;
    // Twelve bytes are six 16-bit samples; an incomplete frame at the end stays as it is.
    for (uint32 at = 0; at + frameBytes <= count; at += frameBytes)
    {
        int16 in[6];
        std::memcpy(in, memory + at, frameBytes);
        const int16 out[6] = {in[0], in[2], in[1], in[5], in[3], in[4]};
        std::memcpy(memory + at, out, frameBytes);
    }
}
} // namespace

bool OggReader::Open(const WString& path)
{
    Close();
    if (!VorbisLibrary::IsLoaded() && !VorbisLibrary::Load())
        return false;
    if (!win32::ReadFileBytes(path, m_File.data, SIZE_MAX))
        return false;
    m_File.at = 0;
    // No close callback, since the bytes belong to m_File and Close frees them.
    const ov_callbacks callbacks = {&ReadBytes, &SeekBytes, nullptr, &TellBytes};
    if (VorbisLibrary::ov_open_callbacks(&m_File, &m_Decoder, nullptr, 0, callbacks) != 0)
    {
        Close();
        return false;
    }
    // Set only once the decoder has opened, so Close does not clear one that failed to open.
    m_bOpen = true;
    const vorbis_info* info = VorbisLibrary::ov_info(&m_Decoder, -1);
    if (!info)
    {
        Close();
        return false;
    }
    m_iRate = static_cast<int32>(info->rate);
    m_iChannels = info->channels;
    return true;
}

bool OggReader::Read(uint8* memory, uint32 n, uint32& count)
{
    count = 0;
    if (!VorbisLibrary::IsLoaded() || !memory || !m_bOpen)
        return false;
    int section = 0;
    while (count < n)
    {
        // One call may return less than asked, hence the loop. The end of the data or an error
        // stops it, and what was decoded before still counts.
        const long r = VorbisLibrary::ov_read(&m_Decoder, reinterpret_cast<char*>(memory + count),
                                              static_cast<int>(n - count), 0, 2, 1, &section);
        if (r <= 0)
            break;
        count += static_cast<uint32>(r);
    }
    if (m_iChannels == 6)
        ReorderSixChannels(memory, count);
    return count != 0;
}

void OggReader::Rewind()
{
    if (m_bOpen && VorbisLibrary::IsLoaded())
        VorbisLibrary::ov_time_seek_lap(&m_Decoder, 0.0);
}

void OggReader::Close()
{
    if (m_bOpen)
    {
        if (VorbisLibrary::IsLoaded())
            VorbisLibrary::ov_clear(&m_Decoder);
        m_bOpen = false;
    }
    m_File = Bytes{};
    m_Decoder = OggVorbis_File{};
    m_iRate = 0;
    m_iChannels = 0;
}
