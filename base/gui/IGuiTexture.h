#pragma once
// A GUI texture as the GUI sees it. The renderer's library implements it on its device;
// what is typed by the device stays on the implementation.
#include "base/gui/GuiTypes.h"

namespace gui
{
class IGuiTexture
{
public:
    virtual ~IGuiTexture() = default;
    // One more reference, given back with Release (or the manager's ReleaseTexture).
    virtual void AddRef() = 0;
    // Drops one reference; the last one frees the texture.
    virtual void Release() = 0;
    virtual void OnDeviceChange(bool lost) = 0;
    virtual bool IsValid() const = 0;
    virtual bool HasName(const WString& name) const = 0;
    virtual int32 GetWidth() const = 0;
    virtual int32 GetHeight() const = 0;
    // (x, y) is where the pivot lands.
    virtual void ComputeRotatedTransform(GuiTransform& record, float x, float y, float width, float height,
                                         float pivotX, float pivotY, float angle) const = 0;
    virtual void ComputeSubRectTransform(GuiTransform& record, float x0, float y0, float x1, float y1,
                                         float sourceWidth, float sourceHeight) const = 0;
    virtual void ComputeStretchTransform(GuiTransform& record, float x0, float y0, float x1, float y1) const = 0;
    virtual bool IsOpaqueAt(int32 x, int32 y) const = 0;
    virtual bool HasOpaquePixel() const = 0;
    virtual uint32 GetByteSize() const = 0;
};
} // namespace gui
