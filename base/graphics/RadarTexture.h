#pragma once
// A texture the program paints in memory for the radar map: one level of 32-bit RGBA
// pixels with a memory copy that the raster operations write and Upload copies into the
// texture's pixel data, whose new revision the renderer then takes.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class IDirect3DTexture9;
class NiPixelData;
class NiSourceTexture;
class NiTexture;

// A painted colour, components 0 .. 255.
struct RadarColor
{
    uint8 r = 0;
    uint8 g = 0;
    uint8 b = 0;
};

class RadarTexture
{
public:
    RadarTexture();
    ~RadarTexture();
    RadarTexture(const RadarTexture&) = delete;
    RadarTexture& operator=(const RadarTexture&) = delete;

    // Needs a Direct3D 9 renderer with a device; false for an empty size or without one.
    bool Create(uint32 width, uint32 height);
    void Release();
    // Every pixel's colour zero, its alpha as given (three-byte pixels have none).
    void Clear(uint8 alpha);
    // Colour and alpha 255 inside the texture; nothing outside.
    void Plot(int32 x, int32 y, RadarColor colour);
    // Clipped to the texture, then Bresenham's line, the end point included.
    void DrawLine(int32 x0, int32 y0, int32 x1, int32 y1, RadarColor colour);
    // The integer midpoint circle, each point only inside the texture.
    void DrawCircle(int32 cx, int32 cy, int32 radius, RadarColor colour);
    // The memory copy into the texture's pixel data, as a new revision.
    void Upload();

    NiSourceTexture* GetTexture() const;
    // The device texture that shows the engine texture's newest pixels, prepared again after
    // an upload; null without a Direct3D 9 renderer.
    static IDirect3DTexture9* PrepareDeviceTexture(NiTexture* texture);
    // The four bytes of a pixel of the memory copy (alpha last); null outside.
    const uint8* GetPixel(int32 x, int32 y) const;
    bool IsValid() const { return m_bValid; }

    uint32 m_uiWidth = 0;
    uint32 m_uiHeight = 0;
    uint32 m_uiBytesPerPixel = 0;
    STDvector<uint8> m_Pixels;
    bool m_bValid = false;

private:
    // Moves the outside end point of the segment onto the texture's edges; false when
    // the segment misses the texture.
    bool ClipLine(int32& x0, int32& y0, int32& x1, int32& y1) const;
    int32 OutCode(int32 x, int32 y) const;

    NiRefPtr<NiPixelData> m_spPixelData;
    NiRefPtr<NiSourceTexture> m_spTexture;
};
