/*
 * Tries a texture path as named, then retries below the search folder with other extensions.
 */
#include "base/graphics/GraphicDataImageConverter.h"

#include "engine/main/NiPathParts.h"

NiPixelData* GraphicDataImageConverter::ReadImageFile(const char* path, NiPixelData* reuse)
{
    if (NiPixelData* pixels = NiImageProcessor::ReadImageFile(path, reuse))
        return pixels;
    if (!path)
        return nullptr;
    NiPathParts parts(path);
    // The path's own directory is kept below the search folder; only the extension changes between
    // tries, and the first readable file wins.
    parts.m_kDirectory = std::string(m_SearchFolder.begin(), m_SearchFolder.end()) + "/" + parts.m_kDirectory;
    for (const char* extension : {".dds", ".png", ".tga", ".bmp"})
    {
        parts.m_kExtension = extension;
        if (NiPixelData* pixels = NiImageProcessor::ReadImageFile(parts.MakePath().c_str(), reuse))
            return pixels;
    }
    return nullptr;
}
