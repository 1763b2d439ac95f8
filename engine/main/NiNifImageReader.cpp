/*
 * Loads a whole scene file through a private stream and accepts it only if its single top-level
 * object is pixel data. Both public reads take the reader's lock and then share Load, so even a
 * header query loads the pixels. The stream is emptied before each load, which ends its hold on
 * the previous result.
 */
#include "engine/main/NiNifImageReader.h"

#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"

NiNifImageReader::NiNifImageReader() : m_pkStream(new NiSceneStream) {}

NiNifImageReader::~NiNifImageReader()
{
    delete m_pkStream;
}

bool NiNifImageReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".nif", nullptr};
    return MatchesExtension(extension, kExtensions);
}

NiPixelData* NiNifImageReader::Load(NiBinaryStream& file)
{
    // A file whose objects read further images (a cube map naming its faces) must not
    // bring this reader's stream back while it is loading.
    if (GetLock().GetCount() > 1)
        return nullptr;
    // The callers already hold the lock once, so a count of 1 is the normal case here and a higher
    // one means a nested read.
    m_pkStream->RemoveAllObjects();
    if (m_pkStream->Load(&file) && m_pkStream->GetTopLevelObjectCount() == 1)
    {
        NiObject* object = m_pkStream->GetTopLevelObject(0);
        if (NiIsOfClass(NiPixelData::ms_kClassInfo, object))
            return static_cast<NiPixelData*>(object);
    }
    m_pkStream->RemoveAllObjects();
    return nullptr;
}

NiPixelData* NiNifImageReader::ReadFile(NiBinaryStream& file, NiPixelData*)
{
    NiCriticalSection::Scoped lock(GetLock());
    return Load(file);
}

bool NiNifImageReader::ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height,
                                  NiPixelLayout& layout, bool& mipmapped)
{
    NiCriticalSection::Scoped lock(GetLock());
    NiPixelData* data = Load(file);
    // Width and height come from level 0, so data without levels is refused before it is asked for
    // them.
    if (!data || data->GetLevelCount() == 0)
        return false;
    width = data->GetWidth(0);
    height = data->GetHeight(0);
    layout = data->GetLayout();
    mipmapped = data->GetLevelCount() > 1;
    return true;
}
