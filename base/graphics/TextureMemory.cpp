/*
 * Adds up what the base maps of a scene cost and, when the caller passes a breakdown, notes the
 * charged files in it. The scene walk recurses through child nodes and hands the base maps it
 * meets to the per-texture function, which tries the pixel copy, then the file on disk, then the
 * estimate. A texture is charged anew at each meeting, so one shared by two shapes adds its bytes
 * twice. No state is kept between calls: what accumulates is the caller's map.
 */
#include "base/graphics/TextureMemory.h"

#include <algorithm>

#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"

namespace
{
void RecordTextureUse(TextureUseMap* breakdown, const WString& key, const NiTexture& texture, uint32 bytes)
{
    if (!breakdown)
        return;
    // The first use of a key creates a zeroed record. Uses add up over the calls, while the byte
    // size is overwritten, as it describes one file and not a sum.
    TextureUseRecord& record = (*breakdown)[key];
    ++record.m_UseCount;
    record.m_MaxRefCount = std::max(record.m_MaxRefCount, static_cast<uint32>(texture.GetRefCount()));
    record.m_Bytes = bytes;
}

// The file a texture names: a name the graphic data loaded directly is whole or already
// starts with its folder ("cast\\environment\\caust00.tga"), a name inside a scene does not.
WString TextureFileOf(const WString& folderPath, const char* platformName)
{
    const WString name = ToWide(platformName);
    if (name.size() > 2 && name[1] == u':')
        return name;
    // The size test comes first because the next one reads the character just past the folder.
    // That character must be a backslash: with folder "cast", the name "castle\a.tga" does not
    // count as placed and becomes "cast\castle\a.tga".
    const bool placed = name.size() > folderPath.size() && name[folderPath.size()] == u'\\' &&
                        ToLowerAZ(std::u16string_view(name).substr(0, folderPath.size())) == ToLowerAZ(folderPath);
    return GetApplicationPath() + u"\\" + (placed ? name : folderPath + u"\\" + name);
}

// The file of a texture whose pixel copy is gone: its platform name below the folder,
// with the first of four image extensions that exists.
bool ChargeTextureFile(const NiSourceTexture& texture, const WString& folderPath, TextureUseMap* breakdown,
                       uint32& bytes)
{
    WString base = TextureFileOf(folderPath, texture.GetPlatformFileName());
    // The named extension is cut, so "rock.tga" is charged as "rock.dds" when that file exists.
    const std::size_t dot = base.rfind(u'.');
    if (dot != WString::npos)
        base.resize(dot);
    for (const char16_t* extension : {u".dds", u".tga", u".png", u".bmp"})
    {
        uint64 size = 0;
        const WString path = base + extension;
        // Sizes are returned in 32 bits, so a file of 4 GiB or more is passed over like a missing
        // one and the next extension is tried.
        if (!GetFileSize(path, size) || size >= (uint64(1) << 32))
            continue;
        bytes = static_cast<uint32>(size);
        RecordTextureUse(breakdown, path, texture, bytes);
        return true;
    }
    return false;
}
} // namespace

uint32 EstimateTextureBytes(uint32 width, uint32 height, uint32 bitsPerPixel)
{
    const uint32 bits = bitsPerPixel < 8 ? 8 : bitsPerPixel;
    uint32 w = width;
    uint32 h = height;
    uint32 bytes = w * h * bits / 8;
    // For 8 x 4 at 32 bits the top level is 128 bytes, 4 x 2 adds 32 and 2 x 2 adds 16, which
    // makes 176.
    for (;;)
    {
        if (w > 2)
        {
            w /= 2;
            if (h > 2)
                h /= 2;
        }
        else if (h > 2)
            h /= 2;
        else
            break;
        bytes += w * h * bits / 8;
    }
    return bytes;
}

uint32 GetTextureMemoryOf(NiTexture* texture, TextureUseMap* breakdown, const WString* folderPath)
{
    const auto* data = texture ? dynamic_cast<const NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    if (!data || !data->GetD3DTexture())
        return 0;
    if (NiIsOfClass(NiSourceTexture::ms_kClassInfo, texture))
    {
        const auto* source = static_cast<const NiSourceTexture*>(texture);
        const char* fileName = source->GetPlatformFileName();
        // A texture made from pixels has no file: its copy is charged, and recorded nowhere.
        if (const NiPixelData* pixels = source->GetPixelData())
        {
            const uint32 bytes = pixels->GetTotalSize();
            if (fileName && folderPath)
                RecordTextureUse(breakdown, TextureFileOf(*folderPath, fileName), *texture, bytes);
            return bytes;
        }
        uint32 bytes = 0;
        // Without a name, a folder or a file on disk, control falls through to the estimate, which
        // leaves no record in the breakdown.
        if (fileName && folderPath && ChargeTextureFile(*source, *folderPath, breakdown, bytes))
            return bytes;
    }
    const NiDX9FormatEntry& format = data->GetFormatEntry();
    if (format.m_eD3DFormat == D3DFMT_UNKNOWN)
        return 0;
    return EstimateTextureBytes(data->GetWidth(), data->GetHeight(), format.m_kLayout.GetBitsPerPixel());
}

uint32 GetSceneTextureMemory(NiNode* node, uint32* count, const WString* folderPath, TextureUseMap* breakdown)
{
    uint32 bytes = 0;
    uint32 textures = 0;
    // A null node yields 0 bytes and 0 textures. Only children are examined, so the node passed in
    // is a container and not itself charged.
    for (uint32 i = 0; node && i < node->GetArrayCount(); ++i)
    {
        NiAVObject* child = node->GetAt(i);
        if (!child)
            continue;
        if (NiIsOfClass(NiGeometry::ms_kClassInfo, child))
        {
            auto* texturing = static_cast<NiTexturingProperty*>(child->GetProperty(NiProperty::TEXTURING));
            const NiTexturingProperty::Map* map = texturing ? texturing->GetBaseMap() : nullptr;
            NiTexture* base = map ? map->GetTexture() : nullptr;
            if (base)
            {
                bytes += GetTextureMemoryOf(base, breakdown, folderPath);
                // The texture counts even when it was charged 0 bytes.
                ++textures;
            }
        }
        else if (NiIsOfClass(NiNode::ms_kClassInfo, child))
        {
            uint32 childCount = 0;
            bytes += GetSceneTextureMemory(static_cast<NiNode*>(child), &childCount, folderPath, breakdown);
            textures += childCount;
        }
    }
    if (count)
        *count = textures;
    return bytes;
}
