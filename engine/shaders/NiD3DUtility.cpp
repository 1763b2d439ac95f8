/*
 * Turns Direct3D results into names, cuts paths into parts, replaces owned texts and moves sized
 * blocks over a binary stream. The writers all end in WriteAll and the readers compare the byte
 * count they got with the one they asked for, so a short transfer comes back as false. Readers
 * that allocate check the stored size against the bytes left first and hand over the buffer only
 * once it is full.
 */
#include "engine/shaders/NiD3DUtility.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiPathParts.h"
#include "platform/d3d9/D3DNames.h"

namespace
{
// The failures the log texts name; every other code is unknown to them.
constexpr HRESULT kNamedResults[] = {
    E_FAIL,
    E_OUTOFMEMORY,
    E_INVALIDARG,
    D3DERR_OUTOFVIDEOMEMORY,
    D3DERR_WRONGTEXTUREFORMAT,
    D3DERR_UNSUPPORTEDCOLOROPERATION,
    D3DERR_UNSUPPORTEDCOLORARG,
    D3DERR_UNSUPPORTEDALPHAOPERATION,
    D3DERR_UNSUPPORTEDALPHAARG,
    D3DERR_TOOMANYOPERATIONS,
    D3DERR_CONFLICTINGTEXTUREFILTER,
    D3DERR_UNSUPPORTEDFACTORVALUE,
    D3DERR_CONFLICTINGRENDERSTATE,
    D3DERR_UNSUPPORTEDTEXTUREFILTER,
    D3DERR_CONFLICTINGTEXTUREPALETTE,
    D3DERR_DRIVERINTERNALERROR,
    D3DERR_NOTFOUND,
    D3DERR_MOREDATA,
    D3DERR_DEVICELOST,
    D3DERR_DEVICENOTRESET,
    D3DERR_NOTAVAILABLE,
    D3DERR_INVALIDDEVICE,
    D3DERR_INVALIDCALL,
};

// Read and written with relaxed order, since the flag guards no other data.
std::atomic<bool> g_bShaderTrace{true};

// Copies text with its terminator when it fits in size bytes.
bool CopyIfFits(const std::string& text, char* buffer, std::uint32_t size)
{
    // The >= leaves room for the terminator: a buffer of 4 takes "abc" but not "abcd", and a size
    // of 0 refuses even an empty text.
    if (!buffer || text.size() >= size)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Unlike CopyIfFits this shortens a long text: snprintf writes at most size - 1 characters and a
// terminator, so a drive buffer of 3 holds "C:".
void CopyCut(const std::string& text, char* buffer, std::size_t size)
{
    if (buffer)
        std::snprintf(buffer, size, "%s", text.c_str());
}

bool WriteAll(NiBinaryStream& stream, const void* data, std::size_t size)
{
    // Size 0 succeeds without touching the stream, which lets WriteStreamString pass a null text.
    return size == 0 || stream.Write(data, size) == size;
}
} // namespace

const char* D3DResultName(HRESULT result)
{
    // The table is checked before the library is asked, so a code outside it gives "UNKNOWN!" even
    // where the library has a name for it.
    for (HRESULT named : kNamedResults)
        if (named == result)
            return d3d9::ResultName(result);
    return "UNKNOWN!";
}

bool SplitPath(const char* path, char* drive, char* directory, char* fileName, char* extension)
{
    const NiPathParts parts(path);
    CopyCut(parts.m_kDrive, drive, kSplitPathDrive);
    CopyCut(parts.m_kDirectory, directory, kSplitPathDirectory);
    CopyCut(parts.m_kFileName, fileName, kSplitPathFileName);
    CopyCut(parts.m_kExtension, extension, kSplitPathExtension);
    return true;
}

bool GetPathDirectory(const char* path, char* buffer, std::uint32_t bufferLength)
{
    const NiPathParts parts(path);
    return CopyIfFits(parts.m_kDrive + parts.m_kDirectory, buffer, bufferLength);
}

bool GetPathFileName(const char* path, char* buffer, std::uint32_t bufferLength)
{
    return CopyIfFits(NiPathParts(path).m_kFileName, buffer, bufferLength);
}

bool GetPathExtension(const char* path, char* buffer, std::uint32_t bufferLength)
{
    return CopyIfFits(NiPathParts(path).m_kExtension, buffer, bufferLength);
}

// The text must be null or come from new[]. The new text must not point into the old one, whose
// buffer may be freed before the copy.
void SetOwnedText(char*& text, const char* newText)
{
    if (!newText || !*newText)
    {
        delete[] text;
        text = nullptr;
        return;
    }
    const std::size_t length = std::strlen(newText);
    // The buffer's capacity is not stored, so the current length stands in for it. Going from
    // "abcdef" to "abc" reuses the buffer; going on to "abcd" allocates, since 4 >= 3, although
    // the old buffer had room.
    if (!text || length >= std::strlen(text))
    {
        delete[] text;
        text = new char[length + 1];
    }
    std::memcpy(text, newText, length + 1);
}

bool WriteWords(NiBinaryStream& stream, const void* data, std::uint32_t count)
{
    // The count is widened before the multiplication, so with a 64-bit size_t a count of
    // 0x40000000 does not wrap to 0 bytes.
    return WriteAll(stream, data, std::size_t{count} * 4);
}

bool WriteBlock(NiBinaryStream& stream, const void* data, std::uint32_t size)
{
    return WriteAll(stream, &size, sizeof size) && WriteAll(stream, data, size);
}

bool ReadBlock(NiBinaryStream& stream, char*& data, std::uint32_t& size)
{
    // Cleared up front, so that each failing return below leaves null and 0.
    data = nullptr;
    size = 0;
    std::uint32_t stored = 0;
    if (stream.ReadInline(&stored, sizeof stored) != sizeof stored)
        return false;
    if (stored == 0)
        return true;
    // Checked before the allocation, so a damaged size cannot ask for gigabytes.
    if (std::uint64_t{stored} > stream.GetRemaining())
        return false;
    const std::size_t bytes = stored;
    char* buffer = new char[bytes];
    if (stream.ReadInline(buffer, bytes) != bytes)
    {
        delete[] buffer;
        return false;
    }
    // From here the caller owns the buffer and frees it with delete[].
    data = buffer;
    size = stored;
    return true;
}

bool WriteStreamU32(NiBinaryStream& stream, std::uint32_t value)
{
    return WriteWords(stream, &value, 1);
}

bool WriteStreamFloats(NiBinaryStream& stream, const float* values, std::uint32_t count)
{
    return WriteWords(stream, values, count);
}

bool ReadStreamFloats(NiBinaryStream& stream, float* values, std::uint32_t count)
{
    const std::size_t bytes = std::size_t{count} * sizeof(float);
    return stream.ReadInline(values, bytes) == bytes;
}

bool WriteStreamString(NiBinaryStream& stream, const char* text)
{
    return WriteBlock(stream, text, text ? static_cast<std::uint32_t>(std::strlen(text)) : 0);
}

bool ReadStreamStringOf(NiBinaryStream& stream, char*& text, std::uint32_t size)
{
    // As ReadBlock, but straight into the text with its terminator: one allocation, no copy.
    if (std::uint64_t{size} > stream.GetRemaining())
        return false;
    // The sum is done in size_t, so the extra byte for the terminator does not wrap a 32-bit size.
    char* read = new char[std::size_t{size} + 1];
    if (stream.ReadInline(read, size) != size)
    {
        delete[] read;
        return false;
    }
    read[size] = '\0';
    // The old text goes only after the read succeeded; on the failing paths above the caller still
    // has it.
    delete[] text;
    text = read;
    return true;
}

void ShaderTrace(const char* format, ...)
{
    // The trace shows nowhere, so its text is not formatted (a library load traced two
    // lines a file for nothing). The switch still answers as it was set.
    (void)format;
}

void SetShaderTraceEnabled(bool enabled)
{
    g_bShaderTrace.store(enabled, std::memory_order_relaxed);
}

bool GetShaderTraceEnabled()
{
    return g_bShaderTrace.load(std::memory_order_relaxed);
}
