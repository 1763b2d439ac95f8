#include "base/application/audio/OggReader.h"

#include <cstring>

#include "platform/win32/Win32.h"

namespace
{
size_t ReadFile(void* ptr, size_t size, size_t count, void* file)
{
    return std::fread(ptr, size, count, static_cast<std::FILE*>(file));
}

// Offsets stay 64-bit all the way to the file.
int SeekFile(void* file, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<std::FILE*>(file), static_cast<off_t>(offset), whence);
}

int CloseFile(void* file)
{
    return std::fclose(static_cast<std::FILE*>(file));
}

long TellFile(void* file)
{
    return static_cast<long>(ftello(static_cast<std::FILE*>(file)));
}

// Vorbis order (L, C, R, rear L, rear R, LFE) to the output's 5.1 order (L, R, C, LFE, rear L, rear R).
void ReorderSixChannels(uint8* memory, uint32 count)
{
    constexpr uint32 frameBytes = 12;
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
    m_pFile = win32::OpenFile(path, "rb");
    if (!m_pFile)
        return false;
    const ov_callbacks callbacks = {&ReadFile, &SeekFile, &CloseFile, &TellFile};
    if (VorbisLibrary::ov_open_callbacks(m_pFile, &m_Decoder, nullptr, 0, callbacks) != 0)
    {
        // A rejected file stays ours to close.
        Close();
        return false;
    }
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
        // The decoder closes the file through its close callback.
        if (VorbisLibrary::IsLoaded())
            VorbisLibrary::ov_clear(&m_Decoder);
        m_bOpen = false;
    }
    else if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    m_Decoder = OggVorbis_File{};
    m_iRate = 0;
    m_iChannels = 0;
}
