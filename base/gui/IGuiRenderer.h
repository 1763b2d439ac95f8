#pragma once
// What the GUI draws through: texts in fonts, textured quads with a tint and an added
// colour, line strips and outlines inside a clip viewport. The renderer's library
// implements it on the device; the slot order is the renderer's.
#include "base/gui/GuiTypes.h"

namespace gui
{
class IGuiTexture;

// Text alignment bits.
enum TextAlignment : uint32
{
    alignBottom = 1,
    alignCenterHor = 2,
    alignCenterVer = 4,
    alignLeft = 8,
    alignRight = 16,
    alignTop = 32,
    alignFit = 64,
    alignNoClip = 128,
};

class IGuiRenderer
{
public:
    virtual ~IGuiRenderer() = default;
    virtual void BeginPass() = 0;
    virtual void EndPass() = 0;
    virtual void SetClipViewport(int32 x, int32 y, int32 width, int32 height) = 0;
    virtual void RestoreViewport() = 0;
    // The clip viewport set last, so that a component drawing inside another's clip can
    // keep it; false after RestoreViewport, when the whole target is drawn on.
    virtual bool GetClipViewport(GuiRect& rect) const = 0;
    // The index of an equal font, else of a new one.
    virtual int32 CreateFont(const WString& faceName, uint32 size, bool italic) = 0;
    // False for an index out of range; the current font stays.
    virtual bool SelectFont(int32 index) = 0;
    virtual int32 GetCurrentFont() const = 0;
    virtual void DrawText(const GuiRect& rect, const GuiColor& colour, uint32 alignment, const char16_t* text,
                          int32 length) = 0;
    // The text's rectangle when placed at rect's origin, written back into rect.
    virtual void MeasureText(GuiRect& rect, const char16_t* text, int32 length, uint32 alignment) = 0;
    // source null: the whole texture.
    virtual bool DrawTexturedQuad(const GuiTransform& record, IGuiTexture* texture, const GuiColor& colour,
                                  const GuiColor& added, const GuiRect* source) = 0;
    virtual void DrawLineStrip(const GuiPoint* points, int32 count, const GuiColor& colour, float width) = 0;
    virtual void DrawRectangle(float x0, float y0, float x1, float y1, const GuiColor& colour, float width) = 0;
};
} // namespace gui
