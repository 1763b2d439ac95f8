#pragma once
// What the textures of loaded graphics cost in memory, for the statistics reports: the
// pixel copy when a texture still holds one, else the size of its file on disk, else an
// estimate from the renderer's size and format with the mip chain down to 2 x 2.
#include <map>

#include "base/utils/Types.h"

class NiNode;
class NiTexture;

struct TextureUseRecord
{
    uint32 m_MaxRefCount = 0;
    uint32 m_UseCount = 0;
    // Reported as "loaded"; nothing counts it here.
    uint32 m_LoadedCount = 0;
    uint32 m_Bytes = 0;
};
using TextureUseMap = std::map<WString, TextureUseRecord>;

// 0 without a texture or without its Direct3D texture. A texture met is recorded in
// breakdown under its file (pixel copy or file found); folderPath locates its file.
uint32 GetTextureMemoryOf(NiTexture* texture, TextureUseMap* breakdown, const WString* folderPath);
// The base maps of the geometry below node; count (when given) receives how many.
uint32 GetSceneTextureMemory(NiNode* node, uint32* count, const WString* folderPath, TextureUseMap* breakdown);
// width x height x bits / 8, plus each halved level while an edge is above 2 (an edge
// stops at 2); bits below 8 count as 8.
uint32 EstimateTextureBytes(uint32 width, uint32 height, uint32 bitsPerPixel);
