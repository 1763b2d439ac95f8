#pragma once
// Small, recognisable 8 x 8 images drawn in place of textures the renderer cannot use:
// identifiers 0x80000000 + k (k 0 to 6) name a two-colour checker pattern (colour A on
// the top-left and bottom-right 4 x 4 blocks). Images are made in the placeholder
// layout on first request and cached until the layout changes or the engine shuts down.
#include <cstdint>

class NiPixelData;
class NiPixelLayout;

class NiPlaceholderTextures
{
public:
    // The cached image of identifier, or null for identifiers that name none. owner (the
    // texture data asking) is not used.
    static NiPixelData* Get(const void* owner, std::uint32_t identifier);
    // Images made from now on use layout; the cache is emptied.
    static void SetLayout(const NiPixelLayout& layout);
    static const NiPixelLayout& GetLayout();
    static void ReleaseAll();
};
