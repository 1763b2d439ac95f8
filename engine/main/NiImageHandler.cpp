/*
 * Picks files by extension, opens them, and lets the NIF reader decode them; each stream is
 * deleted before the call returns. Conversion here amounts to copying between equal layouts,
 * either into a fitting destination or into a new object. Two process-wide pointers, the current
 * handler and the platform subdirectory, are kept beside this and replaced without any locking, so
 * changes to them must not race with their use.
 */
#include "engine/main/NiImageHandler.h"

#include <cstring>
#include <string>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiPathParts.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiText.h"

namespace
{
constexpr std::uint32_t kFileBufferSize = 32768;

NiImageHandler* g_current = nullptr;
char* g_platformSubdirectory = nullptr;
} // namespace

NiImageHandler::NiImageHandler() = default;
NiImageHandler::~NiImageHandler() = default;

// The caller deletes the stream. A stream that was created but is not good is deleted here, so
// callers need only test for null.
NiBinaryStream* NiImageHandler::OpenImageFile(const char* path)
{
    NiBinaryStream* file = NiCreateFileStream(path, NiBufferedFile::READ_ONLY, kFileBufferSize);
    if (file && !file->IsGood())
    {
        delete file;
        return nullptr;
    }
    return file;
}

bool NiImageHandler::ReadImageFileInfo(const char* path, NiPixelLayout& layout, bool& mipmapped,
                                       std::uint32_t& width, std::uint32_t& height)
{
    const NiPathParts parts(path);
    if (!m_kNifReader.CanReadExtension(parts.m_kExtension.c_str()))
        return false;
    NiBinaryStream* file = OpenImageFile(path);
    if (!file)
        return false;
    // The outputs stay as they were when the reader rejects the header.
    const bool read = m_kNifReader.ReadHeader(*file, width, height, layout, mipmapped);
    delete file;
    return read;
}

NiPixelData* NiImageHandler::ReadImageFile(const char* path, NiPixelData* reuse)
{
    const NiPathParts parts(path);
    if (!m_kNifReader.CanReadExtension(parts.m_kExtension.c_str()))
        return nullptr;
    NiBinaryStream* file = OpenImageFile(path);
    if (!file)
        return nullptr;
    NiPixelData* data = m_kNifReader.ReadFile(*file, reuse);
    delete file;
    return data;
}

bool NiImageHandler::CanConvertPixelData(const NiPixelLayout& source, const NiPixelLayout& destination)
{
    return source == destination;
}

NiPixelData* NiImageHandler::ConvertPixelData(NiPixelData& source, const NiPixelLayout& destination,
                                              NiPixelData* destinationData, bool)
{
    if (source.GetLayout() != destination)
        return nullptr;
    if (destinationData)
    {
        // Source and destination may be the same object, which already holds the answer.
        if (destinationData == &source)
            return destinationData;
        // The destination may have fewer levels than the source, never more: with 3 against 5 the
        // first three are copied. Anything that does not fit falls through to a new copy.
        if (destinationData->GetLayout() == destination && source.GetLevelCount() &&
            destinationData->GetLevelCount() && destinationData->GetLevelCount() <= source.GetLevelCount() &&
            destinationData->GetWidth(0) == source.GetWidth(0) && destinationData->GetHeight(0) == source.GetHeight(0))
        {
            for (std::uint32_t level = 0; level < destinationData->GetLevelCount(); ++level)
                std::memcpy(destinationData->GetPixels(level), source.GetPixels(level), source.GetLevelSize(level));
            if (NiPalette* palette = source.GetPalette())
            {
                // An existing palette is overwritten in place; otherwise the destination gets a
                // copy of its own, so later edits to one palette do not show in the other image.
                if (NiPalette* own = destinationData->GetPalette())
                    *own = *palette;
                else
                    destinationData->SetPalette(new NiPalette(*palette));
            }
            return destinationData;
        }
    }
    return new NiPixelData(source);
}

NiImageHandler* NiImageHandler::GetCurrent()
{
    return g_current;
}

void NiImageHandler::SetCurrent(NiImageHandler* handler)
{
    // Setting the current handler again leaves its reference count alone.
    if (handler == g_current)
        return;
    if (handler)
        handler->AddReference();
    // The new handler is in place before the old reference is dropped, so code run by the old
    // one's destruction already sees the new one.
    NiImageHandler* old = g_current;
    g_current = handler;
    if (old)
        old->DropReference();
}

void NiImageHandler::SetPlatformSubdirectory(const char* directory)
{
    // Copied before the old text is freed, so the pointer from GetPlatformSubdirectory may be
    // passed back in. Pointers obtained earlier are invalid after this call.
    char* copy = NiCopyText(directory);
    delete[] g_platformSubdirectory;
    g_platformSubdirectory = copy;
}

const char* NiImageHandler::GetPlatformSubdirectory()
{
    return g_platformSubdirectory;
}

char* NiImageHandler::MakePlatformFileName(const char* path)
{
    if (!g_platformSubdirectory)
        return NiCopyText(path);
    NiPathParts parts(path);
    // Only the subdirectory part is replaced; the other parts of the path are joined again as they
    // were split.
    parts.m_kSubdirectory = g_platformSubdirectory;
    const std::string joined = parts.MakePath();
    return NiCopyText(joined.c_str());
}
