#pragma once
// The post-process chain of a frame: after the scene is drawn it copies the back buffer into
// a small texture, runs depth of field, god rays and bloom on square intermediate targets
// (128, or 512 in high quality) and draws each effect's result over the back buffer with a
// screen quad. The graphics system owns one context, sets its switches from the options,
// the intermediate size (its blur size) from its quality switch, and calls Apply once a
// frame outside the scene; the values come from the post-process settings record. Shaders are the shader
// system's by number; a missing one skips its pass.
#include <memory>

#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9.h"

class NiCamera;
class NiDX9Renderer;
class NiRenderedTexture;
class NiScreenGeometry;
class NiScreenSpaceCamera;
class NiTexture;

class PostProcess
{
public:
    static constexpr int32 kBlurTaps = 13;

    PostProcess();
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // Back buffer, the missing targets, camera and quads at the owner's blur size, and the blur
    // kernel for it; then ready. False, ready unchanged, as soon as the back buffer or a target
    // cannot be had.
    bool CreateResources(uint32 blurSize);
    // Every resource (the god-ray target too, so that a new size takes effect and no
    // default-pool target outlives a reset), current emptied, all switches cleared.
    void ReleaseResources();
    // The screen quad's "Simple" shader again and both quads prepared; true when all worked.
    bool ReapplyShaders();
    // release: drops the back-buffer surface (device lost); else gets it again (reset).
    void AcquireBackBuffer(bool release);
    // The frame's effects for camera; nothing when not ready or the camera has no renderer.
    void Apply(NiCamera* camera);

    // The smallest power of two not below size (1 for 0 and 1), limited to limit.
    static uint32 CopySide(uint32 size, uint32 limit);

    bool m_bReady = false;
    bool m_bBlooming = true;
    bool m_bDepthOfField = true;
    // The god-ray constants (with depth of field they also set the camera constants) and
    // the god-ray passes; the graphics system sets both together.
    bool m_bVolumeLight = true;
    bool m_bVolumeLightShadow = true;

    NiRefPtr<NiScreenSpaceCamera> m_spScreenCamera;
    NiRefPtr<NiScreenGeometry> m_spSmallQuad;
    NiRefPtr<NiScreenGeometry> m_spScreenQuad;
    NiRefPtr<NiRenderedTexture> m_spTargetA;
    NiRefPtr<NiRenderedTexture> m_spTargetB;
    // Only when the intermediate size is not 512.
    NiRefPtr<NiRenderedTexture> m_spFinalBlur;
    NiRefPtr<NiRenderedTexture> m_spBackBufferCopy;
    // The god-ray mask's destination: of the intermediate size, so the small quad draws it.
    NiRefPtr<NiRenderedTexture> m_spGodRayTarget;
    // The latest result; empty between frames.
    NiRenderedTexture* m_pCurrent = nullptr;
    d3d9::UniquePtr<IDirect3DSurface9> m_pBackBuffer;
    float m_afPixelOffset[kBlurTaps] = {};
    float m_afPixelWeight[kBlurTaps] = {};

private:
    void SetCameraConstants(NiCamera& camera);
    void ApplyDepthOfField(NiDX9Renderer& renderer, int32 level);
    void ApplyGodRays(NiDX9Renderer& renderer, int32 level);
    void ApplyBloom(NiDX9Renderer& renderer, int32 level);
    // One pass with shader into the next alternating target, or into destination when
    // given; the source is texture 0, or texture 1 behind front when front is given. last
    // restores the default target.
    void RunPass(NiDX9Renderer& renderer, const char16_t* dumpName, int32 shader, bool last,
                 NiRenderedTexture* destination = nullptr, NiTexture* front = nullptr);
    // Current into the final blur target when there is one; false when that copy fails.
    bool CopyToFinalBlur(NiDX9Renderer& renderer);
    // The screen quad with current (and texture1) and shader over the back buffer.
    void ApplyToBackBuffer(NiDX9Renderer& renderer, int32 shader, NiTexture* texture1, const char16_t* dumpName);
    void PutSmallQuad(bool on);
    // The screen camera fitted to the current target and drawn in a scene of its own.
    void DrawScreenCamera(NiDX9Renderer& renderer);
    void Dump(NiRenderedTexture* texture, const char16_t* name) const;
};
