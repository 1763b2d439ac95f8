/*
 * Draws GUI texts, quads and lines by queueing them in D3DX sprites and a D3DX line, after
 * Initialize has made these on a device. Draw calls go through OpenBatch, which ends a batch of
 * another kind first, so the order of drawing holds across kinds. SetClipViewport, RestoreViewport
 * and EndPass also end the batch before they touch the device, because queued work is drawn with
 * the state in force when it is flushed. Fonts sit in a list addressed by index that outlasts
 * device loss, while the sprites and the line are released and made again. Wrapping measures with
 * advances cached in that same list.
 */
#include "base/GuiDX/GuiRendererDX.h"

#include <algorithm>
#include <cmath>

#include "base/GuiDX/GuiColors.h"
#include "base/GuiDX/GuiTexture.h"
#include "base/gui/GuiHost.h"
#include "base/utils/ErrorLog.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/fonts/Gdi.h"

namespace
{
// Modern family, default pitch.
constexpr uint32 kFontPitchAndFamily = 48;
// Word pieces are read at most this long.
constexpr std::size_t kMaxWordPiece = 511;

// Pairs one GUI alignment bit with the DrawTextW flag it switches on.
struct AlignmentFormat
{
    uint32 alignment;
    uint32 format;
};

// Left, top and fit add nothing.
const AlignmentFormat kAlignmentFormats[] = {
    {gui::alignBottom, win32::DT_BOTTOM},   {gui::alignCenterHor, win32::DT_CENTER},
    {gui::alignCenterVer, win32::DT_VCENTER}, {gui::alignRight, win32::DT_RIGHT},
    {gui::alignNoClip, win32::DT_NOCLIP},
};

win32::RECT ToRect(const gui::GuiRect& rect)
{
    return win32::RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// Readies the glyphs of letters and digits ahead of time, so that their first use does not cost
// time in the middle of a frame. Other characters are loaded when they are first drawn.
void PreloadFontCharacters(ID3DXFont* font)
{
    font->PreloadCharacters('a', 'z');
    font->PreloadCharacters('A', 'Z');
    font->PreloadCharacters('0', '9');
}

// Takes the pointer by reference and leaves it null, so a second release does nothing and the null
// checks in the draw methods hold.
template <class T> void ReleaseObject(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

ErrorLog* RendererErrorAt(int32 line)
{
    return ErrorAt(u"GuiDX/GuiRendererDX", line);
}
} // namespace

GuiRendererDX::GuiRendererDX() = default;

GuiRendererDX::~GuiRendererDX()
{
    ReleaseFonts();
    ReleaseDrawers();
}

bool GuiRendererDX::Initialize(IDirect3DDevice9* device, const WString& fontName, uint32 fontSize)
{
    // The sprites and the line belong to the device set before, so they go before it is replaced.
    // MakeDrawers overwrites the pointers and relies on their being null here.
    ReleaseDrawers();
    m_pDevice = device;
    m_uBatch = batchNone;
    m_bDeviceLost = 0;
    if (!device || FAILED(device->GetViewport(&m_kViewport)))
        return false;
    // Fonts asked for earlier keep their indices and are made on this device.
    for (FontEntry& entry : m_fonts)
    {
        ReleaseObject(entry.font);
        // Widths measured with the old font may not fit the new one, whose pixel height follows
        // the present screen height.
        entry.advances.clear();
        entry.font = MakeFont(entry.faceName, entry.size, entry.italic != 0);
    }
    // Initialising again with the same face and size finds the entry remade above, so the list
    // does not grow.
    m_iCurrentFont = CreateFont(fontName, fontSize, false);
    SelectFont(m_iCurrentFont);
    const bool drawers = MakeDrawers();
    return m_pCurrentFont && drawers;
}

bool GuiRendererDX::MakeDrawers()
{
    if (!m_pDevice)
        return false;
    // Each object is tried even when one before it failed. One that could not be made stays null,
    // and the draw methods that need it then do nothing.
    const bool text = SUCCEEDED(D3DXCreateSprite(m_pDevice, &m_pTextSprite));
    const bool quads = SUCCEEDED(D3DXCreateSprite(m_pDevice, &m_pQuadSprite));
    const bool line = SUCCEEDED(D3DXCreateLine(m_pDevice, &m_pLine));
    // OpenBatch compares widths against this copy, so it starts out as the width the line really
    // has.
    m_fLineWidth = m_pLine ? m_pLine->GetWidth() : 0.0f;
    return text && quads && line;
}

void GuiRendererDX::ReleaseDrawers()
{
    // Marked closed first: an open kind promises EndBatch that its sprite or line exists.
    m_uBatch = batchNone;
    ReleaseObject(m_pQuadSprite);
    ReleaseObject(m_pTextSprite);
    ReleaseObject(m_pLine);
}

void GuiRendererDX::ReleaseFonts()
{
    for (FontEntry& entry : m_fonts)
        ReleaseObject(entry.font);
    m_fonts.clear();
    m_iCurrentFont = 0;
    m_pCurrentFont = nullptr;
}

// Fonts are kept and told of the loss, so indices held by callers stay valid. The sprites and the
// line are released instead, and their null pointers stop drawing until OnResetDevice makes them
// again.
void GuiRendererDX::OnLostDevice()
{
    m_bDeviceLost = 1;
    // A batch open now cannot be drawn any more: it is dropped with its sprite.
    m_uBatch = batchNone;
    ReleaseObject(m_pQuadSprite);
    for (FontEntry& entry : m_fonts)
        if (entry.font)
            entry.font->OnLostDevice();
    ReleaseObject(m_pTextSprite);
    ReleaseObject(m_pLine);
}

void GuiRendererDX::OnResetDevice()
{
    m_bDeviceLost = 0;
    for (FontEntry& entry : m_fonts)
        if (entry.font)
        {
            // The font has to take up its device resources again before glyphs can be loaded into
            // it.
            entry.font->OnResetDevice();
            PreloadFontCharacters(entry.font);
        }
    ReleaseDrawers();
    MakeDrawers();
}

uint32 GuiRendererDX::TextFormat(uint32 alignment)
{
    // Flags add up over the rows: alignBottom with alignRight gives DT_BOTTOM | DT_RIGHT. A bit
    // without a row is ignored.
    uint32 format = 0;
    for (const AlignmentFormat& row : kAlignmentFormats)
        if (alignment & row.alignment)
            format |= row.format;
    return format;
}

int32 GuiRendererDX::FontPixelHeight(uint32 size, int32 windowHeight)
{
    // Sizes are meant for a window 768 high and scale with it, the fraction being dropped. Size 12
    // at height 1080 gives 12960 / 768 = 16 points, then (16 * 96 + 36) / 72 = 21 pixels. A
    // negative height counts as 0.
    const uint32 points = size * static_cast<uint32>(std::max(windowHeight, 0)) / 768u;
    // Rounded as a multiply-divide rounds: half away from zero.
    return static_cast<int32>((static_cast<uint64>(points) * kDotsPerInch + 36u) / 72u);
}

ID3DXFont* GuiRendererDX::MakeFont(const WString& faceName, uint32 size, bool italic)
{
    const int32 height = FontPixelHeight(size, gui::GuiHost::Get()->GetScreenHeight());
    ID3DXFont* font = nullptr;
    // The height goes in negative, which asks for the height of the characters rather than of the
    // whole line cell.
    const HRESULT result =
        D3DXCreateFontW(m_pDevice, -height, 0, win32::FW_DONTCARE, D3DX_DEFAULT, italic, win32::DEFAULT_CHARSET,
                        win32::OUT_DEFAULT_PRECIS, win32::DEFAULT_QUALITY, kFontPitchAndFamily, faceName.c_str(), &font);
    if (SUCCEEDED(result) && font)
    {
        PreloadFontCharacters(font);
        return font;
    }
    RendererErrorAt(105)->Error(u"Could not create font");
    if (result == D3DERR_INVALIDCALL)
        RendererErrorAt(107)->Error(u"Invalid call");
    else if (result == D3DXERR_INVALIDDATA)
        RendererErrorAt(109)->Error(u"Invalid data");
    else if (result == E_OUTOFMEMORY)
        RendererErrorAt(111)->Error(u"Out of memory");
    return nullptr;
}

int32 GuiRendererDX::CreateFont(const WString& faceName, uint32 size, bool italic)
{
    // An entry with equal face, size and slant is shared, even one whose font could not be made:
    // the failed creation is not tried again until Initialize runs.
    int32 index = 0;
    const auto equal = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [&](const FontEntry& entry)
                                    {
                                        return entry.faceName == faceName && entry.size == size &&
                                               entry.italic == static_cast<uint8>(italic);
                                    });
    if (equal != m_fonts.end())
        index = static_cast<int32>(equal - m_fonts.begin());
    else
    {
        // A font that cannot be made keeps its entry, so indices stay put; it draws and
        // measures nothing.
        FontEntry entry;
        entry.faceName = faceName;
        entry.size = size;
        entry.italic = static_cast<uint8>(italic);
        entry.font = MakeFont(faceName, size, italic);
        m_fonts.push_back(std::move(entry));
        index = static_cast<int32>(m_fonts.size() - 1);
    }
    // The current index does not move, but it may only now have an entry: with an empty list and
    // index 0, the first font created becomes the current one.
    m_pCurrentFont = m_iCurrentFont < GetFontCount() ? m_fonts[static_cast<std::size_t>(m_iCurrentFont)].font : nullptr;
    return index;
}

bool GuiRendererDX::SelectFont(int32 index)
{
    if (index < 0 || index >= GetFontCount())
        return false;
    m_iCurrentFont = index;
    m_pCurrentFont = m_fonts[static_cast<std::size_t>(index)].font;
    return true;
}

void GuiRendererDX::SetDepth(uint32 on)
{
    if (!m_pDevice)
        return;
    m_pDevice->SetRenderState(D3DRS_ZENABLE, on);
    m_pDevice->SetRenderState(D3DRS_ZWRITEENABLE, on);
}

void GuiRendererDX::BeginPass()
{
    // Depth testing and writing stay off until EndPass, so GUI elements cover each other in the
    // order they are drawn.
    SetDepth(0);
    m_uBatch = batchNone;
}

void GuiRendererDX::EndPass()
{
    // Ending the batch draws what is still queued, which has to happen before depth comes back on.
    EndBatch();
    SetDepth(1);
}

void GuiRendererDX::SetClipViewport(int32 x, int32 y, int32 width, int32 height)
{
    // What is queued belongs to the viewport set until now, so it is drawn before that changes.
    EndBatch();
    // A rectangle reaching past the left or top edge is cut there, not wrapped around.
    if (x < 0)
        width += x, x = 0;
    if (y < 0)
        height += y, y = 0;
    // A rectangle wholly past the edge would be left with a negative size: x = -50 and width 30
    // give -20, taken as 0. With x = -10 and width 100 the part from 0 to 90 remains.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Remembered even without a device, so GetClipViewport still answers.
    m_kClip = gui::GuiRect{x, y, x + width, y + height};
    m_bClipped = true;
    if (!m_pDevice)
        return;
    D3DVIEWPORT9 viewport;
    viewport.X = static_cast<uint32>(x);
    viewport.Y = static_cast<uint32>(y);
    viewport.Width = static_cast<uint32>(width);
    viewport.Height = static_cast<uint32>(height);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    m_pDevice->SetViewport(&viewport);
}

void GuiRendererDX::RestoreViewport()
{
    // Queued drawing must still be cut by the clip viewport, so it goes out first.
    EndBatch();
    m_bClipped = false;
    if (m_pDevice)
        m_pDevice->SetViewport(&m_kViewport);
}

bool GuiRendererDX::GetClipViewport(gui::GuiRect& rect) const
{
    // Without a clip the caller's rectangle is left as it was.
    if (m_bClipped)
        rect = m_kClip;
    return m_bClipped;
}

// Makes the given kind the open batch, and keeps one already open so that draws in a row share it.
// Lines must agree in width too, as the width is set for the whole batch. The sprite or line of
// that kind must exist, which the callers check beforehand.
void GuiRendererDX::OpenBatch(uint8 kind, float lineWidth)
{
    if (m_uBatch == kind && (kind != batchLines || lineWidth == m_fLineWidth))
        return;
    EndBatch();
    switch (kind)
    {
    case batchText:
        // Sorting by texture groups glyphs that share a texture. The quads below go without it,
        // since overlapping quads depend on their order.
        m_pTextSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
        break;
    case batchQuads:
        m_pQuadSprite->Begin(D3DXSPRITE_ALPHABLEND);
        // Begin puts the sprite's own states on the device, so the record of the look starts from
        // those defaults again and not from the last batch.
        m_kQuadLook = QuadLook();
        m_bQuadFactorSet = false;
        break;
    case batchLines:
        m_pLine->SetWidth(lineWidth);
        m_fLineWidth = lineWidth;
        m_pLine->Begin();
        break;
    default:
        return;
    }
    m_uBatch = kind;
}

// Hands the queued work to the device. The sprite or line needs no null check, because whatever
// releases it sets the batch to none first.
void GuiRendererDX::EndBatch()
{
    switch (m_uBatch)
    {
    case batchText:
        m_pTextSprite->End();
        break;
    case batchQuads:
        m_pQuadSprite->End();
        break;
    case batchLines:
        m_pLine->End();
        break;
    default:
        break;
    }
    m_uBatch = batchNone;
}

void GuiRendererDX::DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment,
                             const char16_t* text, int32 length)
{
    // A length of -1, which DrawTextW reads as text up to its terminator, draws nothing here,
    // whereas MeasureText passes the length on as it is.
    if (length < 1 || !text || !m_pQuadSprite || !m_pTextSprite || !m_pCurrentFont)
        return;
    OpenBatch(batchText);
    // DrawTextW wants a rectangle it may write to, and the caller's is const.
    win32::RECT copy = ToRect(rect);
    m_pCurrentFont->DrawTextW(m_pTextSprite, text, length, &copy, TextFormat(alignment), PackGuiColor(colour));
}

void GuiRendererDX::MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32 alignment)
{
    if (m_bDeviceLost || !text || !m_pCurrentFont)
        return;
    win32::RECT measured = ToRect(rect);
    // DT_CALCRECT works out the rectangle without drawing, so this needs no sprite and leaves the
    // open batch alone. On the early return above the rectangle stays unchanged.
    m_pCurrentFont->DrawTextW(nullptr, text, length, &measured,
                              TextFormat(alignment) | win32::DT_CALCRECT | win32::DT_NOCLIP, 0xFFFFFFFFu);
    rect = gui::GuiRect{measured.left, measured.top, measured.right, measured.bottom};
}

bool GuiRendererDX::DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture,
                                     const gui::GuiColor& colour, const gui::GuiColor& added,
                                     const gui::GuiRect* source)
{
    if (!m_pQuadSprite)
        return false;
    // Only our own textures carry a device texture; a missing one draws as nothing.
    auto* own = dynamic_cast<GuiTexture*>(texture);
    IDirect3DTexture9* d3dTexture = own ? own->GetD3DTexture() : nullptr;
    if (!d3dTexture)
        return false;
    // Has to come before LookOf, which reads m_kQuadLook: opening a new batch resets it.
    OpenBatch(batchQuads);
    const D3DCOLOR tint = PackGuiColor(colour);
    UseQuadLook(LookOf(record, *own, tint, PackGuiColor(added)));
    D3DXMATRIX transform;
    // Both matrices hold 16 floats in the same row order, so they are copied straight across.
    std::copy(&record.m[0][0], &record.m[0][0] + 16, &transform.m[0][0]);
    m_pQuadSprite->SetTransform(&transform);
    win32::RECT sourceRect;
    if (source)
        sourceRect = ToRect(*source);
    // Without a source rectangle the whole texture is drawn. The tint travels with the quad, so
    // quads of different tints can share one look.
    return SUCCEEDED(m_pQuadSprite->Draw(d3dTexture, source ? &sourceRect : nullptr, nullptr, nullptr, tint));
}

GuiRendererDX::QuadLook GuiRendererDX::LookOf(const gui::GuiTransform& record, const GuiTexture& texture,
                                              D3DCOLOR tint, D3DCOLOR added) const
{
    QuadLook look;
    // The added colour's alpha takes no part: only the colour adds.
    look.adds = (added & 0x00FFFFFFu) != 0;
    // Zero when nothing is added, so looks that add nothing compare equal whatever the alpha of
    // the added colour.
    look.factor = look.adds ? added : 0;
    look.plain = !look.adds && tint == 0xFFFFFFFFu;
    // Blending is left out when both the texture and the tint are fully opaque: a tint alpha of
    // 0x80 turns it on even for an opaque picture.
    look.blends = !texture.IsOpaque() || (tint >> 24) != 0xFFu;
    // A texel that covers a pixel or more is sampled on level 0 alone, mip levels or not;
    // only a quad kept upright is sure to be such. A texture of one level keeps the look.
    const float(&m)[4][4] = record.m;
    const bool upright = m[0][1] == 0.0f && m[1][0] == 0.0f;
    // The diagonal holds the scale from texels to pixels: a 64-wide texture drawn 128 wide has 2
    // and needs no smaller levels, one drawn 32 wide has 0.5 and does. The absolute value lets
    // mirrored quads, whose scale is negative, count the same.
    look.mipmapped = !(upright && std::fabs(m[0][0]) >= 1.0f && std::fabs(m[1][1]) >= 1.0f);
    // Taking over the present setting avoids a flush for a difference that could not be seen.
    if (!texture.HasMipLevels())
        look.mipmapped = m_kQuadLook.mipmapped;
    return look;
}

void GuiRendererDX::UseQuadLook(const QuadLook& look)
{
    // Quads in a row with the same look stay in one queue, which is what saves draw calls.
    if (look == m_kQuadLook)
        return;
    // The sprite draws its queue with the states in force then: quads queued under the
    // look before are drawn before it changes.
    m_pQuadSprite->Flush();
    if (look.adds != m_kQuadLook.adds || look.plain != m_kQuadLook.plain)
    {
        // Going from a tinted to an opaque white quad switches from texel times tint to the texel
        // alone; an added colour brings in the texture factor as a third argument.
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP,
                                        look.adds ? D3DTOP_MULTIPLYADD : look.plain ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
        if (look.adds && !m_kQuadLook.adds)
            m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG0, D3DTA_TFACTOR);
    }
    if (look.plain != m_kQuadLook.plain)
        m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, look.plain ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
    // The factor is sent only when it differs from the last one sent in this batch. Quads between
    // that add nothing leave it in place, so the same colour can be used again without sending it.
    if (look.adds && (!m_bQuadFactorSet || look.factor != m_uQuadFactor))
    {
        m_pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, look.factor);
        m_uQuadFactor = look.factor;
        m_bQuadFactorSet = true;
    }
    if (look.blends != m_kQuadLook.blends)
        m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, look.blends ? 1u : 0u);
    if (look.mipmapped != m_kQuadLook.mipmapped)
        m_pDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, look.mipmapped ? D3DTEXF_LINEAR : D3DTEXF_NONE);
    m_kQuadLook = look;
}

void GuiRendererDX::DrawLineStrip(const gui::GuiPoint* points, int32 count, const gui::GuiColor& colour, float width)
{
    if (!m_pLine || !points || count < 1)
        return;
    OpenBatch(batchLines, width);
    // The buffer is a member so that its memory is reused from one strip to the next.
    m_points.resize(static_cast<std::size_t>(count));
    for (int32 i = 0; i < count; ++i)
        m_points[static_cast<std::size_t>(i)] = D3DXVECTOR2{points[i].x, points[i].y};
    m_pLine->Draw(m_points.data(), static_cast<uint32>(count), PackGuiColor(colour));
}

void GuiRendererDX::DrawRectangle(float x0, float y0, float x1, float y1, const gui::GuiColor& colour, float width)
{
    if (!m_pLine)
        return;
    OpenBatch(batchLines, width);
    const D3DCOLOR packed = PackGuiColor(colour);
    // Four separate segments, each a draw of two points: top, right, bottom and left.
    const D3DXVECTOR2 sides[4][2] = {
        {{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x0, y1}, {x1, y1}}, {{x0, y0}, {x0, y1}}};
    for (const auto& side : sides)
        m_pLine->Draw(side, 2, packed);
}

// Looks the width up in a table of 256 pages picked by the high byte, with the low byte as the
// slot: U+4E2D is in page 78, slot 45. Scripts that are not used cost no page.
int32 GuiRendererDX::AdvanceOf(FontEntry& entry, char16_t character)
{
    if (entry.advances.empty())
        entry.advances.resize(256);
    std::unique_ptr<int32[]>& page = entry.advances[character >> 8];
    if (!page)
    {
        page = std::make_unique<int32[]>(256);
        std::fill(page.get(), page.get() + 256, -1);
    }
    int32& advance = page[character & 0xFF];
    // Zero is a valid measured width, so only the -1 filled in above means that measuring is still
    // to be done.
    if (advance >= 0)
        return advance;
    // Nothing is kept while the font cannot measure.
    if (!entry.font || m_bDeviceLost)
        return 0;
    win32::RECT measured{0, 0, 0, 0};
    entry.font->DrawTextW(nullptr, &character, 1, &measured, win32::DT_CALCRECT | win32::DT_NOCLIP, 0xFFFFFFFFu);
    // Written through the reference, which stores it in the page for later calls.
    advance = measured.right - measured.left;
    return advance;
}

int32 GuiRendererDX::GetAdvance(int32 fontIndex, char16_t character)
{
    if (fontIndex < 0 || fontIndex >= GetFontCount())
        return 0;
    return AdvanceOf(m_fonts[static_cast<std::size_t>(fontIndex)], character);
}

// The last line's width stays in tail until a break moves it into widest, so the full measure is
// the larger of the two. With advances of 10, "abc\nd" starting from zero gives widest 30 and tail
// 10. Without an entry nothing is added.
void GuiRendererDX::ExtendLine(FontEntry* entry, const WString& text, int32& widest, int32& tail)
{
    for (char16_t c : text)
    {
        if (c == u'\n')
        {
            widest = std::max(widest, tail);
            tail = 0;
        }
        else if (entry)
            tail += AdvanceOf(*entry, c);
    }
}

// Fills lines greedily, word by word. With advances of 10 and maxWidth 100, "hello" measures 50
// and leaves 60 with its blank; "world" would make 110, so a break comes before it. The result is
// "hello \nworld": the blank before a break is kept.
void GuiRendererDX::WrapText(const WString& text, WString& out, int32 maxWidth, int32 fontIndex)
{
    if (text.empty())
        return;
    const int32 remembered = m_iCurrentFont;
    // An index out of range changes nothing here, so the text is then measured in the current
    // font.
    SelectFont(fontIndex);
    // A line measures as the font lays it out: the sum of its characters' advances, the
    // widest of its lines when it holds breaks. Kept as the line grows, so each character is
    // measured once rather than with every word after it.
    FontEntry* entry = m_iCurrentFont < GetFontCount() ? &m_fonts[static_cast<std::size_t>(m_iCurrentFont)] : nullptr;
    // Built apart: the caller may wrap a text into itself.
    WString wrapped;
    WString line;
    int32 lineWidest = 0;
    int32 lineTail = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        // Blanks are skipped one by one and a single one is added after each word, so leading
        // blanks vanish and runs shrink to one.
        if (text[at] == u' ')
        {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != u' ' && end - at < kMaxWordPiece)
            ++end;
        const WString word = text.substr(at, end - at);
        at = end;

        // The word is tried on copies, so the measure of the line is replaced only once the word's
        // place is settled.
        int32 widest = lineWidest;
        int32 tail = lineTail;
        ExtendLine(entry, word, widest, tail);
        // A word too wide for any line starts one of its own rather than leave an empty
        // line before it.
        if (std::max(widest, tail) >= maxWidth && !line.empty())
        {
            wrapped += line;
            wrapped += u'\n';
            line.clear();
            widest = tail = 0;
            // Measured again from zero, since the first measure included the line just closed.
            ExtendLine(entry, word, widest, tail);
        }
        line += word;
        line += u' ';
        lineWidest = widest;
        lineTail = tail;
        if (entry)
            lineTail += AdvanceOf(*entry, u' ');
    }
    // The last line drops its closing blank. A text of blanks alone leaves the line empty and
    // gives an empty result.
    if (line.size() > 1 && line.back() == u' ')
        line.pop_back();
    wrapped += line;
    out = std::move(wrapped);
    SelectFont(remembered);
}

GuiRendererDX* GUIRENDERERDX()
{
    return GuiRendererDX::Instance();
}
