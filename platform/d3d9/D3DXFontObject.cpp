/*
 * Draws text as textured sprites, rasterising each character through GDI the first time it is
 * needed. DrawTextW splits the text into lines, looks every character up with GlyphOf, then
 * places, clips and draws the cells. GlyphOf measures a new character, has PlaceCell reserve room
 * in an atlas texture and DrawCell fill it, and remembers the outcome. The memory context, its
 * bitmap and the line and glyph lists are shared between calls, so calls on one object must not
 * overlap.
 */
#include "platform/d3d9/D3DXFontObject.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DXSpriteObject.h"
#include "platform/fonts/Gdi.h"

namespace
{
// Side of an ordinary atlas, and the largest width or height a single cell may have.
constexpr int kAtlasSide = 256;
constexpr int kMaxAtlasSide = 4096;

bool IsBreak(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// A rectangle (from a layout file, say) is placed, centred and clipped with plain int sums;
// far beyond any screen those sums would overflow, and no text there can be seen anyway.
constexpr int kMostTextCoordinate = 1 << 24;

// The limits are inclusive. Two accepted coordinates differ by at most 2^25, far inside int.
bool InTextRange(const win32::RECT& rect)
{
    for (const int v : {rect.left, rect.top, rect.right, rect.bottom})
        if (v < -kMostTextCoordinate || v > kMostTextCoordinate)
            return false;
    return true;
}
} // namespace

// Takes over the font, which the destructor deletes, and holds its own reference to the device.
D3DXFontObject::D3DXFontObject(IDirect3DDevice9* device, win32::GdiObject* font, bool italic)
    : m_device(device), m_font(font), m_dc(win32::CreateCompatibleDC(nullptr))
{
    m_device->AddRef();
    win32::SelectObject(m_dc, m_font);
    win32::SetBkMode(m_dc, win32::TRANSPARENT);
    win32::SetTextColor(m_dc, win32::RGB(255, 255, 255));
    win32::TEXTMETRIC metrics;
    if (win32::GetTextMetrics(m_dc, metrics))
        m_lineHeight = metrics.tmHeight;
    // Slanted glyphs can lean out of their advance box, so cells get a margin on both sides: a
    // line height of 20 gives 5. It must be settled before the first glyph is cached, because cell
    // widths include it.
    if (italic)
        m_pad = std::max(1, m_lineHeight / 4);
    m_sprite = new D3DXSpriteObject(m_device);
}

D3DXFontObject::~D3DXFontObject()
{
    if (m_sprite)
        m_sprite->Release();
    for (IDirect3DTexture9* atlas : m_atlases)
        atlas->Release();
    // The context first: objects selected into it cannot be deleted.
    win32::DeleteDC(m_dc);
    win32::DeleteObject(m_bitmap);
    win32::DeleteObject(m_font);
    // Last, after the sprite and the textures made with this device are released.
    m_device->Release();
}

HRESULT D3DXFontObject::GetDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    // The caller receives a reference of its own and must release it.
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

HRESULT D3DXFontObject::PreloadCharacters(std::uint32_t first, std::uint32_t last)
{
    if (first > last || last > 0xFFFFu)
        return D3DERR_INVALIDCALL;
    // The counter is wider than char16_t, so a range ending at 0xFFFF still terminates instead of
    // wrapping to 0.
    for (std::uint32_t c = first; c <= last; ++c)
        GlyphOf(static_cast<char16_t>(c));
    return D3D_OK;
}

HRESULT D3DXFontObject::OnLostDevice()
{
    // The atlases are managed and stay; only the sprite's batch goes.
    return m_sprite ? m_sprite->OnLostDevice() : D3D_OK;
}

HRESULT D3DXFontObject::OnResetDevice()
{
    return m_sprite ? m_sprite->OnResetDevice() : D3D_OK;
}

// The returned reference stays good while later characters are added: the page table is sized once
// and each page is a separate heap array that is not moved. DrawTextW depends on this when it
// keeps pointers to glyphs.
const D3DXFontObject::Glyph& D3DXFontObject::GlyphOf(char16_t character)
{
    if (m_glyphs.empty())
        m_glyphs.resize(256);
    // The high byte picks the page and the low byte the slot: 0x4E2D is slot 0x2D of page 0x4E.
    // Pages are made on first use.
    std::unique_ptr<Glyph[]>& page = m_glyphs[character >> 8];
    if (!page)
        page = std::make_unique<Glyph[]>(256);
    Glyph& slot = page[character & 0xFF];
    if (slot.known)
        return slot;
    Glyph glyph;
    // Set before anything can fail, so a character that gets no cell is not tried again on every
    // draw.
    glyph.known = true;
    win32::RECT measured{0, 0, 0, 0};
    const char16_t text[1] = {character};
    // Breaks keep their initial advance and get no cell. Spaces are measured below but need no
    // cell either.
    if (!IsBreak(character))
    {
        win32::DrawTextW(m_dc, std::u16string_view(text, 1), &measured,
                         win32::DT_CALCRECT | win32::DT_SINGLELINE | win32::DT_NOCLIP);
        glyph.advance = measured.right - measured.left;
    }
    if (!IsBreak(character) && character != u' ' &&
        PlaceCell(glyph.advance + 2 * m_pad, m_lineHeight, glyph.atlas, glyph.cell))
        DrawCell(character, glyph);
    slot = glyph;
    return slot;
}

// Packs cells left to right on shelves, and shelves downwards, in the newest atlas; older atlases
// are not filled further but still serve their glyphs. The outputs are written only on success.
bool D3DXFontObject::PlaceCell(int width, int height, int& atlas, win32::RECT& cell)
{
    if (width <= 0 || height <= 0 || width > kMaxAtlasSide || height > kMaxAtlasSide)
        return false;
    // With a side of 256 and a shelf 20 high at the top, a cell 12 wide at x = 250 would end at
    // 262, so it starts a new shelf at x = 0, y = 20.
    if (!m_atlases.empty() && m_shelfX + width > m_atlasSize)
    {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_atlases.empty() || m_shelfY + height > m_atlasSize)
    {
        int side = kAtlasSide;
        // Doubling keeps the side a power of two: a cell 300 high gets an atlas of 512.
        while (side < std::max(width, height))
            side *= 2;
        IDirect3DTexture9* texture = nullptr;
        if (FAILED(m_device->CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)))
            return false;
        m_atlases.push_back(texture);
        m_atlasSize = side;
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    atlas = static_cast<int>(m_atlases.size()) - 1;
    cell = win32::RECT{m_shelfX, m_shelfY, m_shelfX + width, m_shelfY + height};
    m_shelfX += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

// Draws the character into the scratch bitmap, then copies it into the cell's part of the atlas.
void D3DXFontObject::DrawCell(char16_t character, const Glyph& glyph)
{
    const int width = glyph.cell.right - glyph.cell.left;
    const int height = glyph.cell.bottom - glyph.cell.top;
    // Only the width can need to grow, as the bitmap is always one line high.
    if (!m_bitmap || m_bitmapWidth < width)
    {
        std::uint32_t* bits = nullptr;
        win32::HBITMAP bitmap = win32::CreateDIBSection32(width, m_lineHeight, &bits);
        if (!bitmap)
            return;
        // SelectObject hands back the bitmap it displaces, so the old one is already out of the
        // context when it is deleted.
        win32::DeleteObject(win32::SelectObject(m_dc, bitmap));
        m_bitmap = bitmap;
        m_bits = bits;
        m_bitmapWidth = width;
    }
    // Clears what the previous character left behind.
    std::memset(m_bits, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(m_bitmapWidth) * m_lineHeight);
    // Starting at the margin leaves room for parts that reach left of the pen position.
    win32::RECT at{m_pad, 0, width, height};
    const char16_t text[1] = {character};
    win32::DrawTextW(m_dc, std::u16string_view(text, 1), &at, win32::DT_SINGLELINE | win32::DT_NOCLIP);

    D3DLOCKED_RECT locked;
    IDirect3DTexture9* atlas = m_atlases[static_cast<std::size_t>(glyph.atlas)];
    if (FAILED(atlas->LockRect(0, &locked, &glyph.cell, 0)))
        return;
    for (int y = 0; y < height; ++y)
    {
        // Pitch counts bytes, hence the byte pointer; the lock covers the cell, so pBits is its
        // top left corner.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.pBits) +
                                                     static_cast<std::size_t>(y) * locked.Pitch);
        // Only the alpha byte is kept and the colour is forced to white, so 0x80404040 becomes
        // 0x80FFFFFF and the draw colour alone tints the text. Source rows are m_bitmapWidth
        // apart, which can exceed the cell's width.
        for (int x = 0; x < width; ++x)
            row[x] = (m_bits[static_cast<std::size_t>(y) * m_bitmapWidth + x] & 0xFF000000u) | 0x00FFFFFFu;
    }
    atlas->UnlockRect(0);
}

// Returns the height of the text block, or 0 when nothing could be laid out or drawn. A negative
// count means the text is zero-terminated. A sprite passed in must already be between its Begin
// and End.
int D3DXFontObject::DrawTextW(ID3DXSprite* sprite, const char16_t* text, int count, win32::RECT* rect,
                              std::uint32_t format, D3DCOLOR color)
{
    if (!text || !rect || !InTextRange(*rect))
        return 0;
    const std::size_t length =
        count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(count);
    if (length == 0)
        return 0;

    // 1. Lines and their widths.
    const bool single = (format & win32::DT_SINGLELINE) != 0;
    std::vector<TextLine>& lines = m_lines;
    // A member list reused by each call, which saves allocating it anew.
    lines.assign(1, TextLine{});
    m_textGlyphs.resize(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        // Only a line feed splits: "ab\ncd" gives the ranges 0 to 2 and 3 to 5, and a trailing one
        // adds an empty line to the height. Its entry in m_textGlyphs is not set, which is
        // harmless because no line's range includes it.
        if (!single && text[i] == u'\n')
        {
            lines.back().end = i;
            lines.push_back(TextLine{i + 1, i + 1, 0});
            continue;
        }
        m_textGlyphs[i] = &GlyphOf(text[i]);
        lines.back().width += m_textGlyphs[i]->advance;
    }
    lines.back().end = length;
    int widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    const int blockHeight = static_cast<int>(lines.size()) * m_lineHeight;
    // Measuring moves just the right and bottom edges and draws nothing.
    if (format & win32::DT_CALCRECT)
    {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + blockHeight;
        return blockHeight;
    }

    // 2. The block placed vertically, each line horizontally; glyph cells clipped to rect.
    ID3DXSprite* drawer = sprite ? sprite : m_sprite;
    // Sorting by texture lets glyphs from the same atlas be drawn together.
    if (!drawer || (!sprite && FAILED(m_sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE))))
        return 0;
    int y = rect->top;
    // Bottom wins over centre. A block of 40 centred in a rectangle from 0 to 20 starts at -10,
    // and clipping then trims both ends.
    if (format & win32::DT_BOTTOM)
        y = rect->bottom - blockHeight;
    else if (format & win32::DT_VCENTER)
        y = rect->top + (rect->bottom - rect->top - blockHeight) / 2;
    const bool clip = (format & win32::DT_NOCLIP) == 0;
    for (const TextLine& line : lines)
    {
        int x = rect->left;
        if (format & win32::DT_RIGHT)
            x = rect->right - line.width;
        else if (format & win32::DT_CENTER)
            x = rect->left + (rect->right - rect->left - line.width) / 2;
        for (std::size_t i = line.start; i < line.end; ++i)
        {
            const Glyph& glyph = *m_textGlyphs[i];
            if (glyph.atlas >= 0)
            {
                win32::RECT source = glyph.cell;
                // The cell begins one margin before the pen position, so padded neighbours overlap
                // while the advance stays unpadded.
                int left = x - m_pad;
                int top = y;
                if (clip)
                {
                    // Cell and screen position move together, one texel per pixel: with rect->left
                    // at 10 and a cell at 6, both skip 4. The right and bottom cuts come after,
                    // since they use the moved position.
                    const int cutLeft = std::max(0, rect->left - left);
                    const int cutTop = std::max(0, rect->top - top);
                    source.left += cutLeft;
                    source.top += cutTop;
                    left += cutLeft;
                    top += cutTop;
                    source.right -= std::max(0, left + (source.right - source.left) - rect->right);
                    source.bottom -= std::max(0, top + (source.bottom - source.top) - rect->bottom);
                }
                // A cell wholly outside the rectangle ends up empty or inverted and is skipped.
                if (source.right > source.left && source.bottom > source.top)
                {
                    const D3DXVECTOR3 position{static_cast<float>(left), static_cast<float>(top), 0.0f};
                    drawer->Draw(m_atlases[static_cast<std::size_t>(glyph.atlas)], &source, nullptr, &position,
                                 color);
                }
            }
            x += glyph.advance;
        }
        y += m_lineHeight;
    }
    // Only the object's own batch is closed here; a caller's sprite stays open for more drawing.
    if (!sprite)
        m_sprite->End();
    return blockHeight;
}
