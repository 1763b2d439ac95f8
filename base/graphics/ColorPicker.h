#pragma once
// Finds the object under a window point by drawing: between BeginPick and EndPick every
// pickable object is drawn in a flat colour handed out by NextColor, into a 32 x 32 target
// whose view is the camera's frustum narrowed to the 32 x 32 pixels around the point; EndPick
// reads back the centre pixel and names the object of that colour. What is drawn, and how,
// is the caller's.
#include <unordered_map>

#include "base/utils/Types.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiViewFrustum.h"
#include "platform/d3d9/D3D9.h"

class NiAVObject;
class NiCamera;
class NiColorA;
class NiDX9Renderer;
class NiRenderedTexture;

class ColorPicker : public NiRefObject
{
public:
    static constexpr uint32 kTargetSize = 32;
    static constexpr uint32 kFirstColor = 4;
    static constexpr uint32 kColorStep = 4;

    explicit ColorPicker(NiDX9Renderer* renderer);
    ~ColorPicker() override;

    // The 32 x 32 target and its system-memory copy; true when the copy exists.
    bool CreateTargets();
    // Keeps camera for the pick and narrows its frustum to the window around (x, y); nothing
    // is drawn into the target while the device is lost.
    void BeginPick(NiCamera* camera, int32 x, int32 y);
    // The colour to draw object (not owned) with; while the device is lost it is not mapped.
    const NiColorA& NextColor(NiColorA& out, NiAVObject* object);
    // The object whose colour is under the point, or none; the camera gets its frustum back.
    NiAVObject* EndPick();
    // lost: the target's texture is dropped until the reset.
    void OnDeviceLost(bool lost);

    bool IsDeviceLost() const { return m_bDeviceLost; }
    bool IsPicking() const { return m_spCamera != nullptr; }
    NiRenderedTexture* GetRenderTarget() const { return m_spRenderTarget; }
    D3DFORMAT GetTargetFormat() const { return m_eTargetFormat; }

private:
    IDirect3DTexture9* TargetTexture() const;
    uint32 ReadCentrePixel();
    void SetRendererCamera(NiCamera& camera, const NiViewFrustum& frustum);

    NiRefPtr<NiDX9Renderer> m_spRenderer;
    d3d9::UniquePtr<IDirect3DDevice9> m_pDevice;
    uint32 m_uScreenWidth = 0;
    uint32 m_uScreenHeight = 0;
    NiRefPtr<NiCamera> m_spCamera;
    NiViewFrustum m_kSavedFrustum;
    D3DFORMAT m_eTargetFormat = D3DFMT_UNKNOWN;
    // The target's texture, not counted here: the rendered texture's data owns it.
    IDirect3DTexture9* m_pTargetTexture = nullptr;
    d3d9::UniquePtr<IDirect3DTexture9> m_pReadback;
    NiRefPtr<NiRenderedTexture> m_spRenderTarget;
    uint32 m_uNextColor = kFirstColor;
    std::unordered_map<uint32, NiAVObject*> m_kColorMap;
    bool m_bDeviceLost = false;
    // Between a BeginPick that began the target's frame and its EndPick.
    bool m_bDrawing = false;
};
