#pragma once
// The GUI renderer on our Direct3D 9 layer: texts in fonts through a text sprite, textured
// quads with a tint and an added colour through a quad sprite, line strips and outlines
// through a line, all inside a clip viewport, batched so that one kind is open at a time.
// A quad costs per pixel only what its picture needs: the texel alone under an opaque white
// tint, texel × tint unless it adds a colour, no blending when it is opaque, no mip levels
// when it is not drawn smaller; quads in a row that need the same are drawn together, and the
// device is told only what changes.
// It also wraps GUI texts into lines. The GUI host answers it as base/gui's renderer while it
// exists; the application initialises it on the device and tells it of device loss and reset.
#include <memory>
#include <vector>

#include "base/gui/IGuiRenderer.h"
#include "base/utils/Singleton.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9Math.h"

class ID3DXFont;
class ID3DXLine;
class ID3DXSprite;
class GuiTexture;

class GuiRendererDX : public Singleton<GuiRendererDX>, public gui::IGuiRenderer
{
public:
    // The open batch: at most one at a time.
    enum Batch : uint8
    {
        batchNone = 0,
        batchText = 1,
        batchQuads = 2,
        batchLines = 4,
    };
    // The display's vertical dots per inch that font heights are computed with.
    static constexpr int32 kDotsPerInch = 96;

    GuiRendererDX();
    ~GuiRendererDX() override;

    void BeginPass() override;
    void EndPass() override;
    void SetClipViewport(int32 x, int32 y, int32 width, int32 height) override;
    void RestoreViewport() override;
    bool GetClipViewport(gui::GuiRect& rect) const override;
    int32 CreateFont(const WString& faceName, uint32 size, bool italic) override;
    bool SelectFont(int32 index) override;
    int32 GetCurrentFont() const override { return m_iCurrentFont; }
    void DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment, const char16_t* text,
                  int32 length) override;
    void MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32 alignment) override;
    bool DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture, const gui::GuiColor& colour,
                          const gui::GuiColor& added, const gui::GuiRect* source) override;
    void DrawLineStrip(const gui::GuiPoint* points, int32 count, const gui::GuiColor& colour, float width) override;
    void DrawRectangle(float x0, float y0, float x1, float y1, const gui::GuiColor& colour, float width) override;

    // Takes the device (not owned), saves its viewport, makes the default font current and
    // the sprites and the line. False without a device or when any of them fails.
    bool Initialize(IDirect3DDevice9* device, const WString& fontName, uint32 fontSize);
    void OnLostDevice();
    void OnResetDevice();
    // Breaks text at blanks into lines narrower than maxWidth in the given font; the
    // current font stays. An empty text leaves out as it was; out may be text itself.
    void WrapText(const WString& text, WString& out, int32 maxWidth, int32 fontIndex);

    // The pixel height of a font of that size for a window of that height.
    static int32 FontPixelHeight(uint32 size, int32 windowHeight);
    // The font's text format for the GUI's alignment bits.
    static uint32 TextFormat(uint32 alignment);
    // The advance of a character in a font as measuring gives it, kept once measured; 0
    // for no such font, or while nothing can be measured.
    int32 GetAdvance(int32 fontIndex, char16_t character);
    uint8 GetBatch() const { return m_uBatch; }
    int32 GetFontCount() const { return static_cast<int32>(m_fonts.size()); }
    bool IsDeviceLost() const { return m_bDeviceLost != 0; }

private:
    struct FontEntry
    {
        WString faceName;
        uint32 size = 0;
        uint8 italic = 0;
        ID3DXFont* font = nullptr; // null when it could not be made
        // Advances by character, in pages of 256 made on first use; -1 not yet measured.
        std::vector<std::unique_ptr<int32[]>> advances;
    };

    int32 AdvanceOf(FontEntry& entry, char16_t character);
    // Widens a line's measure by text: the widest of its lines and the width of its last.
    void ExtendLine(FontEntry* entry, const WString& text, int32& widest, int32& tail);

    ID3DXFont* MakeFont(const WString& faceName, uint32 size, bool italic);
    bool MakeDrawers();
    void ReleaseDrawers();
    void ReleaseFonts();
    // What a quad asks of the device beyond the quad sprite's own states, which are the
    // look of a translucent quad without an added colour on all its mip levels.
    struct QuadLook
    {
        bool adds = false;      // added colour + texel × tint, the colour in factor
        D3DCOLOR factor = 0;
        bool plain = false;     // the texel alone: a tint of opaque white changes nothing
        bool blends = true;     // drawn over what lies below it
        bool mipmapped = true;  // sampled across its mip levels
        bool operator==(const QuadLook&) const = default;
    };
    QuadLook LookOf(const gui::GuiTransform& record, const GuiTexture& texture, D3DCOLOR tint, D3DCOLOR added) const;
    // Draws the quads queued under the look before and sets what differs in the new one.
    void UseQuadLook(const QuadLook& look);

    void OpenBatch(uint8 kind, float lineWidth = 0.0f);
    void EndBatch();
    void SetDepth(uint32 on);

    IDirect3DDevice9* m_pDevice = nullptr;
    D3DVIEWPORT9 m_kViewport;
    gui::GuiRect m_kClip;
    bool m_bClipped = false;
    uint8 m_uBatch = batchNone;
    int32 m_iCurrentFont = 0;
    ID3DXFont* m_pCurrentFont = nullptr;
    ID3DXSprite* m_pTextSprite = nullptr;
    ID3DXSprite* m_pQuadSprite = nullptr;
    std::vector<FontEntry> m_fonts;
    uint8 m_bDeviceLost = 0;
    ID3DXLine* m_pLine = nullptr;
    float m_fLineWidth = 0.0f;
    std::vector<D3DXVECTOR2> m_points;
    // The look the queued quads of the open quad batch were given, and the factor last put
    // to the device in it (none yet: the device's own is unknown).
    QuadLook m_kQuadLook;
    D3DCOLOR m_uQuadFactor = 0;
    bool m_bQuadFactorSet = false;
};

GuiRendererDX* GUIRENDERERDX();
