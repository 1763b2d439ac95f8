#pragma once
// Owns the result of one compression or decompression of the "COMP" container.
//
// A compressed file is "COMP" followed by the container: a 14-byte header (filter flag,
// LZMA properties byte, 32-bit dictionary size, 64-bit unpacked size, little-endian)
// and a raw LZMA stream. Compress writes the container (without "COMP"); Decompress
// takes the bytes behind "COMP" and yields exactly the unpacked size.
#include "base/utils/Types.h"

class Compression
{
public:
    static constexpr uint32 kMagicSize = 4;   // "COMP"
    static constexpr uint32 kHeaderSize = 14; // container header behind the magic

    Compression() = default;
    virtual ~Compression();
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;

    // Compresses length bytes into a container; GetData/GetSize then give it.
    // Throws BadAllocation when the output block cannot be allocated.
    bool Compress(const void* text, uint32 length);
    // container points behind "COMP", length is the file length minus 4. On success
    // GetData holds GetUnpackedSize bytes. Damaged input is refused with a log record.
    // Throws BadAllocation when the output block cannot be allocated.
    bool Decompress(const void* container, uint32 length);

    // The container after Compress, the unpacked bytes after Decompress; null at first.
    const uint8* GetData() const { return m_pData; }
    // Container length after Compress (Decompress leaves it as it was).
    uint32 GetSize() const { return m_uSize; }
    // Number of unpacked bytes after a successful Decompress.
    uint32 GetUnpackedSize() const { return m_uUnpackedSize; }

    // Whether a file's bytes begin with "COMP".
    static bool HasMagic(const void* data, uint64 length);
    // The text of a file stored packed ("COMP") or plain, up to its first NUL. False when
    // the file can't be read, its packed data is damaged (logged), or packedOnly is set
    // and the file is plain.
    static bool ReadText(const WString& path, String& text, bool packedOnly = false);

private:
    void Release();

    uint8* m_pData = nullptr;
    uint32 m_uSize = 0;
    uint32 m_uUnpackedSize = 0;
};
