#pragma once
// One full-screen draw with a shader into a render target: the base of the screen passes
// (the shadow-map filter, the selection highlight, the post-process chain). The pass owns a
// screen-space camera on the Direct3D 9 renderer; the owner chooses the target (a rendered
// texture or a render-target group, neither owned) and runs the pass with RunScreenPass.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiCamera;
class NiDX9Renderer;
class NiDX9RenderTarget;
class NiRenderedTexture;
class NiScreenGeometry;
class NiScreenSpaceCamera;

class ScreenPass
{
public:
    ScreenPass();
    ScreenPass(const ScreenPass&) = delete;
    ScreenPass& operator=(const ScreenPass&) = delete;
    virtual ~ScreenPass();

    // Only on the Direct3D 9 renderer: keeps it and makes the screen-space camera.
    virtual bool Initialize();
    virtual void Release();
    virtual void Setup(NiCamera* camera) = 0;
    virtual void Draw(NiCamera* camera) = 0;
    // The target was chosen or changed; nothing in the base.
    virtual void Resize() {}
    // Initialised, a camera copied and a target present; the answer is kept as well.
    virtual bool IsReady();
    // The size of the rendered texture, else of the render target; 0 × 0 without either.
    void GetTargetSize(uint32& width, uint32& height) const;

    bool m_bInitialized = false;
    bool m_bReady = false;
    bool m_bCameraCopied = false;
    bool m_bClearBeforeDraw = false;
    NiDX9Renderer* m_pkRenderer = nullptr;
    NiRefPtr<NiRenderedTexture> m_spRenderedTexture;
    NiDX9RenderTarget* m_pkRenderTarget = nullptr;
    NiRefPtr<NiScreenSpaceCamera> m_spCamera;
};

// Targets, camera update, set-up, optional clear, the draw inside a scene bracket, then the
// default target again. Nothing when the pass is not ready or the target is refused.
void RunScreenPass(ScreenPass& pass);
// The pass's camera takes the source's frustum, viewport and level-of-detail adjustment; no
// source leaves the pass without a copied camera.
void CopyCameraSettings(NiCamera* source, ScreenPass& pass);
// A pixel-accurate rectangle (0, 0)-(width, height) with texture coordinates running down
// and right, and an empty texturing property.
NiRefPtr<NiScreenGeometry> CreateScreenQuad(uint32 width, uint32 height);
// The part (left, top)-(right, bottom) of that rectangle, with the texture coordinates it
// has in the whole.
NiRefPtr<NiScreenGeometry> CreateScreenQuad(uint32 width, uint32 height, uint32 left, uint32 top, uint32 right,
                                            uint32 bottom);
