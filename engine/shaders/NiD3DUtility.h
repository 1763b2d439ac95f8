#pragma once
// Small helpers shared by the renderer, its texture data and the shader libraries: result
// names for log texts, path splitting for shader and effect files, block reads and writes
// on the engine's binary stream, owned-text replacement and the libraries' trace output.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/main/NiBinaryStream.h"
#include "platform/d3d9/D3D9Types.h"

// The name of a Direct3D or COM failure, or "UNKNOWN!" (success included).
const char* D3DResultName(HRESULT result);

// Buffer sizes SplitPath fills at most (terminator included); longer parts are cut.
constexpr std::size_t kSplitPathDrive = 3;
constexpr std::size_t kSplitPathDirectory = 256;
constexpr std::size_t kSplitPathFileName = 256;
constexpr std::size_t kSplitPathExtension = 256;
// Drive with its colon, directory with its trailing separator, file name, extension with
// its dot. Any output may be null. Always true.
bool SplitPath(const char* path, char* drive, char* directory, char* fileName, char* extension);

// Each writes a terminated text and answers true, or writes nothing and answers false when
// the buffer cannot hold the text and its terminator.
bool GetPathDirectory(const char* path, char* buffer, std::uint32_t bufferLength);
bool GetPathFileName(const char* path, char* buffer, std::uint32_t bufferLength);
bool GetPathExtension(const char* path, char* buffer, std::uint32_t bufferLength);

// The bits of a float, as render and stage states carry them.
constexpr std::uint32_t FloatBits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Replaces an owned new[] text: null or empty frees it; a shorter text reuses the buffer.
void SetOwnedText(char*& text, const char* newText);

// count 32-bit words as they lie in memory; true when all were written.
bool WriteWords(NiBinaryStream& stream, const void* data, std::uint32_t count);
// A 32-bit size, then the bytes; true when everything was written.
bool WriteBlock(NiBinaryStream& stream, const void* data, std::uint32_t size);
// Reads a block WriteBlock wrote into a new[] buffer (null for size 0). False, with data
// null, on a short read or a size beyond the bytes the stream has left.
bool ReadBlock(NiBinaryStream& stream, char*& data, std::uint32_t& size);

// The value kinds of binary shader files: little-endian words, float arrays without a
// count, and texts as a length and their bytes (null and empty alike as length 0). Each
// is true when every byte moved.
bool WriteStreamU32(NiBinaryStream& stream, std::uint32_t value);
// Inline: the loaders read their files a word at a time.
inline bool ReadStreamU32(NiBinaryStream& stream, std::uint32_t& value)
{
    return stream.ReadInline(&value, sizeof value) == sizeof value;
}
bool WriteStreamFloats(NiBinaryStream& stream, const float* values, std::uint32_t count);
bool ReadStreamFloats(NiBinaryStream& stream, float* values, std::uint32_t count);
bool WriteStreamString(NiBinaryStream& stream, const char* text);
// The text of a length read already (not 0); see ReadStreamString.
bool ReadStreamStringOf(NiBinaryStream& stream, char*& text, std::uint32_t size);
// Length 0 keeps the text. Otherwise the owned new[] text is replaced only once all its
// bytes arrived; a length beyond the bytes left is refused unread. The length is read
// inline: most texts of a shader file are empty.
inline bool ReadStreamString(NiBinaryStream& stream, char*& text)
{
    std::uint32_t size = 0;
    if (!ReadStreamU32(stream, size))
        return false;
    return size == 0 || ReadStreamStringOf(stream, text, size);
}
// A list count, refused when that many elements of at least minBytesEach cannot fit in
// the bytes the stream has left. Inline and without a division: the loaders ask it for
// every list they read.
inline bool ReadStreamCount(NiBinaryStream& stream, std::uint32_t& count, std::uint32_t minBytesEach)
{
    if (!ReadStreamU32(stream, count))
        return false;
    // Two 32-bit factors: the product cannot overflow.
    if (std::uint64_t{count} * minBytesEach > stream.GetRemaining())
    {
        count = 0;
        return false;
    }
    return true;
}

// The shader libraries' trace, which shows nowhere: its text is dropped unformatted. The
// switch (it starts on) is kept for callers that ask.
void ShaderTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetShaderTraceEnabled(bool enabled);
bool GetShaderTraceEnabled();
