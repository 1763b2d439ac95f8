#pragma once
// The process-wide image handler through which textures read image files and convert
// pixel data. This base is the default handler: it reads only pixel data stored in NIF
// files and converts only between identical formats; the image processor replaces it
// with readers and real conversions. It also keeps the platform subdirectory that
// texture file names are redirected into.
#include <cstdint>

#include "engine/main/NiNifImageReader.h"
#include "engine/main/NiRefObject.h"

class NiPixelData;
class NiPixelLayout;

class NiImageHandler : public NiRefObject
{
public:
    NiImageHandler();
    ~NiImageHandler() override;

    // Width, height, format and whether the file holds mip-maps; false when no reader
    // takes the file or it cannot be read.
    virtual bool ReadImageFileInfo(const char* path, NiPixelLayout& layout, bool& mipmapped, std::uint32_t& width,
                                   std::uint32_t& height);
    // The file's pixel data (reuse filled when a reader can), or null.
    virtual NiPixelData* ReadImageFile(const char* path, NiPixelData* reuse);
    virtual bool CanConvertPixelData(const NiPixelLayout& source, const NiPixelLayout& destination);
    // source in the destination format: destination filled when it fits, else a new
    // object; null when no conversion exists.
    virtual NiPixelData* ConvertPixelData(NiPixelData& source, const NiPixelLayout& destination,
                                          NiPixelData* destinationData, bool mipmap);

    // The handler in use (no reference added); null outside the engine's start-up.
    static NiImageHandler* GetCurrent();
    // References handler and releases the previous one.
    static void SetCurrent(NiImageHandler* handler);

    // Keeps a copy of directory (null clears it).
    static void SetPlatformSubdirectory(const char* directory);
    static const char* GetPlatformSubdirectory();
    // path with the platform subdirectory as its last folder; a copy of path when none
    // is set. The caller delete[]s the text.
    static char* MakePlatformFileName(const char* path);

protected:
    // Opens path for reading; null when it does not open.
    static NiBinaryStream* OpenImageFile(const char* path);

private:
    NiNifImageReader m_kNifReader;
};
