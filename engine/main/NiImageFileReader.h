#pragma once
// Reads one image file format into pixel data. Each reader decodes one file at a time
// under a lock of its own and keeps the header of its last file between ReadHeader and
// ReadFile. Every rejection answers false or null, leaves the reuse object untouched and
// writes no message.
#include <cstdint>

#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiRefObject.h"

class NiBinaryStream;
class NiCriticalSection;
class NiPixelData;

class NiImageFileReader : public NiRefObject
{
public:
    NiImageFileReader();
    ~NiImageFileReader() override;
    NiImageFileReader(const NiImageFileReader&) = delete;
    NiImageFileReader& operator=(const NiImageFileReader&) = delete;

    // extension with its dot, compared without regard to case.
    virtual bool CanReadExtension(const char* extension) const = 0;
    // file is open at the start of the image. reuse is filled instead of a new object
    // when its size and format fit the file.
    virtual NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) = 0;
    // The size, format and mip-map flag of the file's header (under the lock).
    virtual bool ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height, NiPixelLayout& layout,
                            bool& mipmapped);

protected:
    // Reads and checks the header into the fields below; false for files not read.
    virtual bool ParseHeader(NiBinaryStream& file);

    NiCriticalSection& GetLock() { return *m_pkLock; }
    // True when extension is one of the null-terminated list, ignoring case.
    static bool MatchesExtension(const char* extension, const char* const* extensions);
    // Hands made back, or, when reuse has made's level-0 size, format (and with
    // sameLevels its level count), copies made's pixels and palette into reuse, raises
    // its revision, drops made and hands reuse back.
    static NiPixelData* Deliver(NiPixelData* made, NiPixelData* reuse, bool sameLevels);
    // New pixel data of levels levels, or null when it cannot hold them.
    static NiPixelData* MakeImage(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout,
                                  std::uint32_t levels);
    // Whether reuse may take an image of this size and format.
    static bool Fits(const NiPixelData* reuse, std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout);
    // Reads exactly n bytes; false on a short read.
    static bool ReadAll(NiBinaryStream& file, void* buffer, std::uint64_t n);
    static bool Skip(NiBinaryStream& file, std::uint64_t n);

    // Fields of file headers.
    static std::uint16_t LittleU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
    static std::uint32_t LittleU32(const std::uint8_t* p)
    {
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    static std::uint16_t BigU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
    static std::uint32_t BigU32(const std::uint8_t* p)
    {
        return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }

    // The header of the last file: what ReadHeader reports.
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    NiPixelLayout m_kHeaderLayout;
    bool m_bMipmapped = false;

private:
    NiCriticalSection* m_pkLock;
};
