#pragma once
// A GUI texture on the Direct3D device: loaded from a file, filled with one colour, or an
// attached texture of someone else (a render target). Counted by hand: it starts at one
// reference and the last Release deletes it. What is typed by the device (Attach,
// GetD3DTexture) lives here, not on base/gui's interface.
#include "base/gui/IGuiTexture.h"
#include "platform/d3d9/D3D9.h"

class GuiTexture : public gui::IGuiTexture
{
public:
    enum Origin : uint8
    {
        originNone = 0,
        originFile = 1,
        originColour = 2,
        originAttached = 3,
    };

    GuiTexture() = default;
    explicit GuiTexture(const WString& fileName) : m_sFileName(fileName) {}

    void Release() override;
    // Managed textures survive a reset; others are dropped and, after it, made again from
    // their file or colour.
    void OnDeviceChange(bool lost) override;
    bool IsValid() const override { return m_pTexture != nullptr; }
    bool HasName(const WString& name) const override { return m_sFileName == name; }
    int32 GetWidth() const override { return static_cast<int32>(m_kDesc.Width); }
    int32 GetHeight() const override { return static_cast<int32>(m_kDesc.Height); }
    void ComputeRotatedTransform(gui::GuiTransform& record, float x, float y, float width, float height,
                                 float pivotX, float pivotY, float angle) const override;
    void ComputeSubRectTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1,
                                 float sourceWidth, float sourceHeight) const override;
    void ComputeStretchTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1) const override;
    bool IsOpaqueAt(int32 x, int32 y) const override;
    bool HasOpaquePixel() const override;
    // Every pixel of it fully opaque, as read when it was made: a quad of it under an opaque
    // tint needs no blending. Never for an attached texture, whose pixels change.
    bool IsOpaque() const { return m_bOpaque; }
    // More than one level, as it was made.
    bool HasMipLevels() const { return m_bMipLevels; }
    uint32 GetByteSize() const override { return m_kDesc.Width * m_kDesc.Height * 4; }

    // Takes the texture without adding a reference; null leaves the description zeroed.
    void Attach(IDirect3DTexture9* texture);
    IDirect3DTexture9* GetD3DTexture() const { return m_pTexture; }
    void AddRef() override { ++m_uRefCount; }
    uint32 GetRefCount() const { return m_uRefCount; }
    uint8 GetOrigin() const { return m_uOrigin; }

    // Loads m_sFileName on the GUI device; false leaves the texture empty.
    bool LoadFile();
    // A managed A8R8G8B8 texture with a full mip chain, every level of it the colour.
    bool MakeColour(uint32 width, uint32 height, D3DCOLOR colour);

protected:
    ~GuiTexture() override;

private:
    void Forget();
    // Level 0 locked for reading when the texture can be read on the processor (32-bit
    // pixels, not a render target, not a static default-pool texture); null otherwise.
    const uint8* LockForReading(D3DLOCKED_RECT& locked) const;
    // Whether every pixel of level 0 is fully opaque (false when it cannot be read).
    bool ReadOpaque() const;

    uint32 m_uRefCount = 1;
    IDirect3DTexture9* m_pTexture = nullptr;
    D3DSURFACE_DESC m_kDesc;
    WString m_sFileName;
    uint8 m_uOrigin = originNone;
    D3DCOLOR m_uColor = 0;
    bool m_bOpaque = false;
    bool m_bMipLevels = false;
};
