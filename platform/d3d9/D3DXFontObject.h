#pragma once
// The utility layer's font (ID3DXFont in D3DX9.h): a platform/fonts font measures and
// draws each character once into a memory bitmap, whose coverage becomes the alpha of a
// white glyph cell in a managed atlas texture; texts are then sprite quads of those cells,
// tinted by the text's colour. Characters are UTF-16 units (no surrogate pairs).
#include <memory>
#include <vector>

#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DX9.h"

namespace win32
{
struct GdiObject;
struct DeviceContext;
} // namespace win32

class D3DXFontObject : public D3DObject<ID3DXFont>
{
public:
    // Takes the font; the device gets one more reference.
    D3DXFontObject(IDirect3DDevice9* device, win32::GdiObject* font, bool italic);
    ~D3DXFontObject() override;

    HRESULT GetDevice(IDirect3DDevice9** device) override;
    int DrawTextW(ID3DXSprite* sprite, const char16_t* text, int count, win32::RECT* rect, std::uint32_t format,
                  D3DCOLOR color) override;
    HRESULT PreloadCharacters(std::uint32_t first, std::uint32_t last) override;
    HRESULT OnLostDevice() override;
    HRESULT OnResetDevice() override;

private:
    struct Glyph
    {
        int advance = 0;
        int atlas = -1; // no cell (an atlas could not be made)
        win32::RECT cell{};
        bool known = false;
    };
    // A line of a text being drawn: its characters and width.
    struct TextLine
    {
        std::size_t start = 0;
        std::size_t end = 0;
        int width = 0;
    };

    const Glyph& GlyphOf(char16_t character);
    bool PlaceCell(int width, int height, int& atlas, win32::RECT& cell);
    void DrawCell(char16_t character, const Glyph& glyph);

    IDirect3DDevice9* m_device;
    win32::GdiObject* m_font;
    win32::DeviceContext* m_dc;
    win32::GdiObject* m_bitmap = nullptr; // the scratch a glyph is drawn into
    std::uint32_t* m_bits = nullptr;
    int m_bitmapWidth = 0;
    int m_lineHeight = 0;
    int m_pad = 1; // room beside the advance for overhanging strokes
    // Glyphs by character, in pages of 256 made on first use.
    std::vector<std::unique_ptr<Glyph[]>> m_glyphs;
    // Kept between texts: the lines and the glyph of each character.
    std::vector<TextLine> m_lines;
    std::vector<const Glyph*> m_textGlyphs;
    std::vector<IDirect3DTexture9*> m_atlases;
    int m_atlasSize = 0;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    ID3DXSprite* m_sprite = nullptr; // for texts drawn without the caller's sprite
};
