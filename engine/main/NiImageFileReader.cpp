/*
 * Supplies what the format readers share: the locked header query, extension matching, and the
 * choice between a new image and the caller's reuse object. ReadHeader runs the subclass's
 * ParseHeader, which leaves its results in member fields, and copies them out under the same lock.
 * A decoder can build an image with MakeImage and pass it through Deliver, which settles who owns
 * the result.
 */
#include "engine/main/NiImageFileReader.h"

#include <strings.h>

#include <cstring>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

NiImageFileReader::NiImageFileReader() : m_pkLock(new NiCriticalSection) {}

NiImageFileReader::~NiImageFileReader()
{
    delete m_pkLock;
}

bool NiImageFileReader::ParseHeader(NiBinaryStream&)
{
    return false;
}

// The outputs are written only on success. Parsing and copying share one lock because another
// thread's parse would overwrite the same fields.
bool NiImageFileReader::ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height,
                                   NiPixelLayout& layout, bool& mipmapped)
{
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return false;
    width = m_uiWidth;
    height = m_uiHeight;
    layout = m_kHeaderLayout;
    mipmapped = m_bMipmapped;
    return true;
}

bool NiImageFileReader::MatchesExtension(const char* extension, const char* const* extensions)
{
    if (!extension)
        return false;
    for (; *extensions; ++extensions)
        if (strcasecmp(extension, *extensions) == 0)
            return true;
    return false;
}

bool NiImageFileReader::Fits(const NiPixelData* reuse, std::uint32_t width, std::uint32_t height,
                             const NiPixelLayout& layout)
{
    // The level count is tested before level 0 is asked for its size.
    return reuse && reuse->GetLevelCount() && reuse->GetWidth(0) == width && reuse->GetHeight(0) == height &&
           reuse->GetLayout() == layout;
}

NiPixelData* NiImageFileReader::MakeImage(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout,
                                          std::uint32_t levels)
{
    auto* data = new NiPixelData(width, height, layout, levels);
    // An object without levels signals that the pixel data could not be set up.
    if (data->GetLevelCount())
        return data;
    delete data;
    return nullptr;
}

NiPixelData* NiImageFileReader::Deliver(NiPixelData* made, NiPixelData* reuse, bool sameLevels)
{
    if (!made || made == reuse || !Fits(reuse, made->GetWidth(0), made->GetHeight(0), made->GetLayout()))
        return made;
    // Without sameLevels, reuse may have more levels than made; those beyond made's keep their old
    // pixels.
    if (sameLevels ? reuse->GetLevelCount() != made->GetLevelCount()
                   : reuse->GetLevelCount() < made->GetLevelCount())
        return made;
    // One copy covers all of made's levels, since both objects have the same level sizes from
    // level 0 on.
    std::memcpy(reuse->GetPixels(0), made->GetPixels(0), made->GetTotalSize());
    reuse->SetPalette(made->GetPalette());
    reuse->MarkAsChanged();
    // made was never handed out.
    delete made;
    return reuse;
}

bool NiImageFileReader::ReadAll(NiBinaryStream& file, void* buffer, std::uint64_t n)
{
    return file.Read(buffer, n) == n;
}

bool NiImageFileReader::Skip(NiBinaryStream& file, std::uint64_t n)
{
    // Checking the remainder first refuses a skip past the end before the position moves.
    return n <= file.GetRemaining() && file.Seek(static_cast<std::int64_t>(n), NiBinaryStream::SEEK_FROM_CURRENT);
}
