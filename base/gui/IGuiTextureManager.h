#pragma once
// The GUI's texture manager as the GUI sees it: named textures (files and plain colours)
// and empty ones for attaching, reference counted.
#include "base/gui/GuiTypes.h"

class IDirect3DTexture9;

namespace gui
{
class IGuiTexture;

class IGuiTextureManager
{
public:
    virtual ~IGuiTextureManager() = default;
    // Releases every texture once and forgets them all.
    virtual void ClearAll() = 0;
    // Each null on failure; the texture is not kept by the manager.
    virtual IGuiTexture* CreateColourTexture(int32 width, int32 height, const GuiColor& colour) = 0;
    virtual IGuiTexture* CreateFromFile(const WString& fileName) = 0;
    virtual IGuiTexture* CreateEmpty() = 0;

    // As CreateColourTexture, kept in the named list on success.
    virtual IGuiTexture* AddColourTexture(int32 width, int32 height, const GuiColor& colour) = 0;
    virtual IGuiTexture* AddEmptyTexture() = 0;
    // An empty texture of the attach list carrying someone else's device texture.
    virtual IGuiTexture* AddAttachedTexture(IDirect3DTexture9* texture) = 0;
    // Puts a texture from CreateFromFile into the named list.
    virtual void AddNamedTexture(IGuiTexture* texture) = 0;
    virtual IGuiTexture* FindTexture(const WString& name) const = 0;
    // Drops one reference; the last one unlinks the texture. Others' textures are ignored.
    virtual void ReleaseTexture(IGuiTexture* texture) = 0;
    virtual void NotifyDevice(bool lost) = 0;
    virtual uint32 GetByteSize() const = 0;
};
} // namespace gui
