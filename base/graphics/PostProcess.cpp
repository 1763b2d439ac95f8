/*
 * Runs a frame's depth of field, god rays and bloom as chains of shader passes and draws each
 * result over the back buffer. CreateResources must have succeeded before Apply does anything.
 * Apply copies the back buffer once; each effect then points m_pCurrent at that copy, and every
 * RunPass that draws reads m_pCurrent and leaves its own destination there. ApplyToBackBuffer
 * reads the last result and empties m_pCurrent again. One screen camera draws everything, so the
 * small quad of the passes and the screen quad of the final draw take turns under its root.
 */
#include "base/graphics/PostProcess.h"

#include <algorithm>
#include <cmath>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/TextureUtil.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ScreenPass.h"
#include "base/graphics/ShadowMapping.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTexturingProperty.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
// Side of the final blur target. When the intermediate targets already have this side, no separate
// one is made and CopyToFinalBlur has nothing to do.
constexpr uint32 kLargeIntermediate = 512;

// Level 0 of a rendered texture, with a reference.
d3d9::UniquePtr<IDirect3DSurface9> PostSurfaceOf(NiTexture* texture)
{
    // Stays null when there is no D3D texture or the call fails; the empty pointer that results
    // makes PostCopy return false.
    IDirect3DSurface9* surface = nullptr;
    if (IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(texture); d3d && d3d->GetSurfaceLevel(0, &surface) != D3D_OK)
        surface = nullptr;
    return d3d9::UniquePtr<IDirect3DSurface9>(surface);
}

// Linear copy of the whole of one surface onto the whole of another.
bool PostCopy(NiDX9Renderer& renderer, IDirect3DSurface9* from, IDirect3DSurface9* to)
{
    IDirect3DDevice9* device = renderer.GetD3DDevice();
    return device && from && to && device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_LINEAR) == D3D_OK;
}

// A screen quad moved half a pixel right and down: the screen camera's frustum starts half a
// pixel in, so an unmoved quad samples every pixel half a texel off its centre and each pass
// of the chain would shift its picture further up and left.
NiRefPtr<NiScreenGeometry> CreatePostQuad(uint32 width, uint32 height)
{
    NiRefPtr<NiScreenGeometry> quad = CreateScreenQuad(width, height);
    quad->SetTranslate(NiPoint3(0.5f, 0.5f, 0.0f));
    return quad;
}

bool DumpsPending()
{
    return GetPostProcessSettings().m_bPending;
}

// Texture as base map (texture 0) of quad, and second, when there is one, as its shader
// map 0 (texture 1).
void BindPostTextures(NiScreenGeometry& quad, NiTexture* texture, NiTexture* second)
{
    auto* texturing = static_cast<NiTexturingProperty*>(quad.GetProperty(NiProperty::TEXTURING));
    if (!texturing)
        return;
    texturing->SetBaseMap(texture);
    // A pass without a second texture must still clear the one an earlier pass left on the quad:
    // the blur after the god-ray mask would otherwise keep the scene bound as texture 1. Only a
    // quad that never had a shader map can skip this.
    if (!second && texturing->GetShaderMapCount() == 0)
        return;
    auto* map = new NiTexturingProperty::ShaderMap();
    map->SetTexture(second);
    texturing->SetShaderTexture(0, map);
}

} // namespace

PostProcess::PostProcess() = default;

PostProcess::~PostProcess()
{
    ReleaseResources();
}

// Doubles from 1 until size or limit is reached: 720 with limit 512 gives 512, 200 with limit 512
// gives 256. The final min matters only for a limit that is no power of two: 300 with limit 100
// stops at 128 and returns 100.
uint32 PostProcess::CopySide(uint32 size, uint32 limit)
{
    uint32 side = 1;
    while (side < size && side < limit)
        side <<= 1;
    return std::min(side, limit);
}

// Can be called again after a failure: targets already made are kept and only the missing ones are
// tried. For the same reason a new blurSize takes effect on the targets only after
// ReleaseResources, while the quads and the kernel are renewed on each successful call.
bool PostProcess::CreateResources(uint32 blurSize)
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device)
        return false;
    if (!m_pBackBuffer)
        AcquireBackBuffer(false);
    if (!m_pBackBuffer)
        return false;

    // 1. The targets, each only if missing.
    const uint32 s = blurSize;
    const uint32 width = renderer->GetWidth(), height = renderer->GetHeight();
    const auto make = [&](NiRefPtr<NiRenderedTexture>& target, uint32 w, uint32 h)
    {
        if (!target)
            target = NiRenderedTexture::Create(w, h, renderer);
        return target != nullptr;
    };
    // The copy's two sides are chosen separately, so it need not be square: an 800 by 200 back
    // buffer at blur size 512 gets a 512 by 256 copy. The other intermediate targets are square
    // because the small quad, s by s, has to cover them exactly.
    if (!make(m_spBackBufferCopy, CopySide(width, s), CopySide(height, s)) || !make(m_spGodRayTarget, s, s) ||
        !make(m_spTargetA, s, s) || !make(m_spTargetB, s, s) ||
        (s != kLargeIntermediate && !make(m_spFinalBlur, kLargeIntermediate, kLargeIntermediate)))
        return false;

    // 2. Camera and quads.
    if (!m_spScreenCamera)
    {
        m_spScreenCamera = new NiScreenSpaceCamera();
        m_spScreenCamera->SetRenderer(renderer);
    }
    // No shader is set on the small quad here, since RunPass applies one for each pass. The screen
    // quad has the back buffer's size and starts with the simple shader until ApplyToBackBuffer
    // gives it an effect's own.
    m_spSmallQuad = CreatePostQuad(s, s);
    m_spScreenQuad = CreatePostQuad(width, height);
    if (NiShader* simple = SHADERSYSTEM()->GetShader(kShaderSimple))
        NiShaderRegistry::ApplyShader(m_spScreenQuad, simple);

    // 3. The kernel for this size, once per creation rather than per frame.
    ComputeGaussianKernel(m_afPixelOffset, s);
    // Only the offsets are computed from the target size; the weights are the same for every size.
    std::copy_n(GaussianKernelWeights().begin(), kBlurTaps, m_afPixelWeight);
    m_bReady = true;
    return true;
}

// The switches are cleared along with the resources and CreateResources sets only m_bReady, so
// after a release and a new creation the owner has to set the effect switches again or Apply draws
// no effect.
void PostProcess::ReleaseResources()
{
    m_spScreenQuad = nullptr;
    m_spSmallQuad = nullptr;
    // The camera lets go of the renderer before its reference is dropped, in case something else
    // still holds the camera.
    if (m_spScreenCamera)
        m_spScreenCamera->SetRenderer(nullptr);
    m_spScreenCamera = nullptr;
    m_spBackBufferCopy = nullptr;
    m_spTargetA = nullptr;
    m_spTargetB = nullptr;
    m_spFinalBlur = nullptr;
    // With the rest: a kept target would keep its old size after a quality switch.
    m_spGodRayTarget = nullptr;
    m_pBackBuffer.reset();
    m_pCurrent = nullptr;
    m_bReady = m_bBlooming = m_bDepthOfField = m_bVolumeLight = m_bVolumeLightShadow = false;
}

bool PostProcess::ReapplyShaders()
{
    NiShader* simple = SHADERSYSTEM()->GetShader(kShaderSimple);
    const bool applied = m_spScreenQuad && simple && NiShaderRegistry::ApplyShader(m_spScreenQuad, simple);
    // Both quads are prepared in statements of their own, so a missing shader or a failure on the
    // first quad does not keep the second from being prepared.
    const bool screen = m_spScreenQuad && PrecacheGeometryRecursive(m_spScreenQuad, true);
    const bool small = m_spSmallQuad && PrecacheGeometryRecursive(m_spSmallQuad, true);
    return applied && screen && small;
}

void PostProcess::AcquireBackBuffer(bool release)
{
    // The old surface goes first in both cases. Direct3D 9 cannot reset a device while a reference
    // to its back buffer is held, so the owner calls this with release set before the reset and
    // without it afterwards.
    m_pBackBuffer.reset();
    if (release)
        return;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    IDirect3DSurface9* surface = nullptr;
    // GetBackBuffer adds a reference, which the member takes over. On failure the member stays
    // empty, and CreateResources reports that as false.
    if (device && device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface) == D3D_OK)
        m_pBackBuffer.reset(surface);
}

void PostProcess::Dump(NiRenderedTexture* texture, const char16_t* name) const
{
    if (!DumpsPending())
        return;
    if (IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(texture))
        D3DXSaveTextureToFileW(name, D3DXIFF_DDS, d3d, nullptr);
}

// Adds the small quad to the screen camera's root for an effect's passes, or takes it out. While
// it is attached, each DrawScreenCamera draws it, so it has to be out before the screen quad is
// drawn.
void PostProcess::PutSmallQuad(bool on)
{
    if (!m_spScreenCamera || !m_spSmallQuad)
        return;
    if (!on)
    {
        m_spScreenCamera->RemoveScreenElement(m_spSmallQuad);
        return;
    }
    m_spScreenCamera->GetScreenRoot()->AttachChild(m_spSmallQuad);
    // Properties and effects are refreshed after attaching because the quad inherits them from its
    // new parent.
    m_spSmallQuad->RefreshProperties();
    m_spSmallQuad->RefreshEffects();
    m_spScreenCamera->Update(0.0f);
}

void PostProcess::DrawScreenCamera(NiDX9Renderer& renderer)
{
    // The frustum is fitted to whichever target is set at this moment, so callers set the render
    // target first. BeginScene calls cannot be nested in Direct3D 9, which is why the caller must
    // not have a scene open.
    m_spScreenCamera->FitFrustumToScreen();
    m_spScreenCamera->GetScreenRoot()->Update(0.0f);
    m_spScreenCamera->Update(0.0f);
    renderer.BeginScene();
    m_spScreenCamera->DrawScreenElements();
    renderer.EndScene();
}

void PostProcess::RunPass(NiDX9Renderer& renderer, const char16_t* dumpName, int32 shader, bool last,
                          NiRenderedTexture* destination, NiTexture* front)
{
    // Source and destination alternate between the two targets.
    NiRenderedTexture* source = m_pCurrent;
    // A texture must not be read while it is drawn into, so the destination is never the source.
    // The backbuffer copy, the god-ray target or target B as source leads to A, and A leads to B.
    // With no current result, A is read and B written.
    if (!destination)
    {
        destination = m_spTargetA;
        if (!source || source == m_spTargetA.Get())
        {
            source = m_spTargetA;
            destination = m_spTargetB;
        }
    }
    NiShader* program = SHADERSYSTEM()->GetShader(shader);
    // Leaving here, or below when the target cannot be set, keeps m_pCurrent as it was, so the
    // next pass reads the last result that was really drawn.
    if (!program || !destination || !m_spSmallQuad)
        return;
    if (front)
        BindPostTextures(*m_spSmallQuad, front, source);
    else
        BindPostTextures(*m_spSmallQuad, source, nullptr);
    NiShaderRegistry::ApplyShader(m_spSmallQuad, program);
    if (!renderer.SetRenderTargetTexture(destination))
        return;
    DrawScreenCamera(renderer);
    renderer.FinishRenderTarget();
    if (last)
        renderer.SetRenderTargetTexture(nullptr);
    // Moved on only after the draw; this is what makes the next pass read this one's output and
    // pick the other target.
    m_pCurrent = destination;
    Dump(destination, dumpName);
}

// Enlarges the blurred result with linear filtering, for example from 128 by 128 to 512 by 512, so
// that the final draw starts from a smoother picture. Without a final blur target the current one
// is used as it is, which counts as success.
bool PostProcess::CopyToFinalBlur(NiDX9Renderer& renderer)
{
    if (!m_spFinalBlur)
        return true;
    const d3d9::UniquePtr<IDirect3DSurface9> from = PostSurfaceOf(m_pCurrent);
    const d3d9::UniquePtr<IDirect3DSurface9> to = PostSurfaceOf(m_spFinalBlur);
    if (!PostCopy(renderer, from.get(), to.get()))
        return false;
    Dump(m_spFinalBlur, u"08_blurfinal.dds");
    m_pCurrent = m_spFinalBlur;
    return true;
}

// Draws the effect's result, m_pCurrent as texture 0, over the whole back buffer. The screen quad
// is attached only for this draw. m_pCurrent is emptied even when the shader is missing, so each
// effect has to set its own starting texture.
void PostProcess::ApplyToBackBuffer(NiDX9Renderer& renderer, int32 shader, NiTexture* texture1,
                                    const char16_t* dumpName)
{
    PutSmallQuad(false);
    NiShader* program = SHADERSYSTEM()->GetShader(shader);
    if (program && m_spScreenQuad)
    {
        m_spScreenCamera->GetScreenRoot()->AttachChild(m_spScreenQuad);
        BindPostTextures(*m_spScreenQuad, m_pCurrent, texture1);
        NiShaderRegistry::ApplyShader(m_spScreenQuad, program);
        m_spScreenQuad->RefreshProperties();
        m_spScreenQuad->RefreshEffects();
        // Into the back buffer.
        renderer.SetRenderTargetTexture(nullptr);
        DrawScreenCamera(renderer);
        if (DumpsPending() && m_pBackBuffer)
            D3DXSaveSurfaceToFileW(dumpName, D3DXIFF_DDS, m_pBackBuffer.get(), nullptr, nullptr);
        m_spScreenCamera->RemoveScreenElement(m_spScreenQuad);
    }
    m_pCurrent = nullptr;
}

// Sizes are given in bytes, so the points are first laid out as plain arrays of three floats, 12
// bytes each. The two matrices are sent only when there is a depth map to take them from.
void PostProcess::SetCameraConstants(NiCamera& camera)
{
    SetGlobalFloatConstant("g_fNear", camera.GetViewFrustum().m_fNear);
    const NiPoint3& position = camera.GetWorldLocation();
    const NiPoint3& direction = camera.GetWorldDirection();
    const float p[3] = {position.x, position.y, position.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    SetGlobalConstant("g_SceneCameraPosition", sizeof p, p);
    SetGlobalConstant("g_SceneCameraDirection", sizeof d, d);
    if (DepthMap::Exists())
    {
        const DepthMap& depth = *DEPTHMAP();
        SetGlobalConstant("matBaseView_WVPInv", sizeof depth.m_afViewProjInv, depth.m_afViewProjInv);
        SetGlobalConstant("matBaseView_WVP", sizeof depth.m_afViewProj, depth.m_afViewProj);
    }
}

// Blurs the scene copy and lets the final shader combine it with the depth texture. One blur round
// goes from the copy to A to B; the double blur adds A and B once more, so either way the result
// ends in B.
void PostProcess::ApplyDepthOfField(NiDX9Renderer& renderer, int32 q)
{
    const PostProcessSettings& settings = GetPostProcessSettings();
    PutSmallQuad(true);
    m_pCurrent = m_spBackBufferCopy;
    RunPass(renderer, u"dof_01_blurx1.dds", kShaderBlurX, false);
    if (settings.m_abDofDoubleBlur[q])
    {
        RunPass(renderer, u"dof_02_blury1.dds", kShaderBlurY, false);
        RunPass(renderer, u"dof_03_blurx2.dds", kShaderBlurX, false);
        RunPass(renderer, u"dof_04_blury2.dds", kShaderBlurY, true);
    }
    else
        RunPass(renderer, u"dof_02_blury1.dds", kShaderBlurY, true);
    // Returning here leaves the small quad attached; the next effect or the end of Apply deals
    // with it.
    if (!m_pCurrent || !CopyToFinalBlur(renderer))
        return;

    // The record holds the full focus area and the shader gets half: 1000 is sent as 500.
    SetGlobalFloatConstant("g_fDOFfocusAreaHalf", settings.m_afDofFocusArea[q] * 0.5f);
    SetGlobalFloatConstant("g_fDOFnearFading", settings.m_afDofNearFade[q]);
    SetGlobalFloatConstant("g_fDOFfarFading", settings.m_afDofFarFade[q]);
    SetGlobalFloatConstant("g_fDOFmaxBlur", settings.m_afDofMaxBlur[q]);
    // With auto focus on, the level's own focus distance is ignored and a fixed 1000 is sent along
    // with the flag.
    SetGlobalFloatConstant("g_fDOFfocusDistance", settings.m_bDofAutoFocus ? 1000.0f : settings.m_afDofFocusDistance[q]);
    const bool autoFocus = settings.m_bDofAutoFocus;
    SetGlobalConstant("g_bAutoFocus", 1, &autoFocus);
    ApplyToBackBuffer(renderer, kShaderDepthOfField, DepthMap::Exists() ? DEPTHMAP()->GetDepthTexture() : nullptr,
                      u"dof_05_apply2backbuffer.dds");
}

// Draws a mask into the god-ray target, blurs it through A into B and draws the streaks from B.
// The mask names its destination, so it takes no turn in the alternation.
void PostProcess::ApplyGodRays(NiDX9Renderer& renderer, int32 q)
{
    const PostProcessSettings& settings = GetPostProcessSettings();
    PutSmallQuad(true);
    if (ShadowMapping::Exists())
        SetGlobalConstant("matLightViewProj", sizeof SHADOWMAPPING()->m_afLightViewProj,
                          SHADOWMAPPING()->m_afLightViewProj);
    // Without a light system the direction sent is the zero vector.
    const NiPoint3 light = LightSystemImpl::Exists() ? LIGHTSYSTEM()->m_kMasterDirection : NiPoint3::ZERO;
    const float forward[3] = {light.x, light.y, light.z};
    SetGlobalConstant("g_LightForward", sizeof forward, forward);
    SetGlobalFloatConstant("g_InvSamplingRate", 1.5f);
    SetGlobalFloatConstant("g_MaxTraceDistance", 2000.0f);
    SetGlobalFloatConstant("fDensity", settings.m_afGrDensity[q]);
    SetGlobalFloatConstant("fWeight", settings.m_afGrWeight[q]);
    SetGlobalFloatConstant("fDecay", settings.m_afGrDecay[q]);
    SetGlobalFloatConstant("fExposure", settings.m_afGrExposure[q]);

    // The mask reads the depth as texture 0 and the scene as texture 1.
    m_pCurrent = m_spBackBufferCopy;
    RunPass(renderer, u"00_godrays_pass1_calc.dds", kShaderGodRays_Mask, false, m_spGodRayTarget,
            DepthMap::Exists() ? DEPTHMAP()->GetDepthTexture() : nullptr);
    RunPass(renderer, u"00_godrays_pass2_blurx.dds", kShaderBlurX, false);
    RunPass(renderer, u"00_godrays_pass3_blury.dds", kShaderBlurY, true);
    PutSmallQuad(false);
    if (!m_pCurrent)
        return;
    // Unlike the other two effects, the result is not passed through CopyToFinalBlur; the streak
    // shader reads the intermediate target itself.
    ApplyToBackBuffer(renderer, kShaderGodRays_Streaks, nullptr, u"00_godrays_apply2backbuffer.dds");
}

// Five passes alternate from the scene copy: bright pass to A, blur to B, A, B and A. The result
// is then enlarged if needed and drawn with the bloom shader.
void PostProcess::ApplyBloom(NiDX9Renderer& renderer, int32 q)
{
    const PostProcessSettings& settings = GetPostProcessSettings();
    SetGlobalFloatConstant("g_fContrast", settings.m_afContrast[q]);
    SetGlobalFloatConstant("g_fBrightness", settings.m_afBrightness[q]);
    SetGlobalFloatConstant("g_fLuminance", settings.m_afLuminance[q]);
    SetGlobalFloatConstant("g_fThreshold", settings.m_afThreshold[q]);
    SetGlobalFloatConstant("g_fOffset", settings.m_afColorOffset[q]);
    PutSmallQuad(true);
    m_pCurrent = m_spBackBufferCopy;
    // The copy the effect starts from (not target A, which holds the last effect's blur).
    Dump(m_spBackBufferCopy, u"02_backbufcopy.dds");
    RunPass(renderer, u"03_brightpass.dds", kShaderBrightPassFilter, false);
    RunPass(renderer, u"04_blurx1.dds", kShaderBlurX, false);
    RunPass(renderer, u"05_blury1.dds", kShaderBlurY, false);
    RunPass(renderer, u"06_blurx2.dds", kShaderBlurX, false);
    RunPass(renderer, u"07_blury2.dds", kShaderBlurY, true);
    if (!m_pCurrent || !CopyToFinalBlur(renderer))
        return;
    ApplyToBackBuffer(renderer, kShaderBloom, nullptr, u"09_newbackbuf.dds");
}

void PostProcess::Apply(NiCamera* camera)
{
    // 1. Ready, with a camera that has a renderer.
    auto* renderer = camera ? NiDynamicCast<NiDX9Renderer>(camera->GetRenderer()) : nullptr;
    // Returning here leaves m_bPending set, so a requested dump waits for the first frame that can
    // run.
    if (!m_bReady || !renderer || !m_spScreenCamera)
        return;
    PostProcessSettings& settings = GetPostProcessSettings();
    // The level indexes three-entry arrays: anything else is clamped.
    const int32 q = std::clamp<int32>(settings.m_iQuality, 0, PostProcessSettings::kLevels - 1);

    // 2. - 4. The first dump and the shared constants.
    if (settings.m_bPending && m_pBackBuffer)
        D3DXSaveSurfaceToFileW(u"01_oldbackbuf.dds", D3DXIFF_DDS, m_pBackBuffer.get(), nullptr, nullptr);
    if (m_bDepthOfField || m_bVolumeLight || m_bVolumeLightShadow)
        SetCameraConstants(*camera);
    // The offsets and weights are shared by every blur pass of the frame, so they are sent once,
    // before the first effect.
    SetGlobalConstant("g_afPixelOffset", sizeof m_afPixelOffset, m_afPixelOffset);
    SetGlobalConstant("g_afPixelWeight", sizeof m_afPixelWeight, m_afPixelWeight);

    // 5. Every effect starts from one copy of the scene; with none on, nobody reads it.
    const bool anyEffect = m_bDepthOfField || m_bVolumeLightShadow || m_bBlooming;
    const d3d9::UniquePtr<IDirect3DSurface9> copy = anyEffect ? PostSurfaceOf(m_spBackBufferCopy) : nullptr;
    // If the copy fails, no effect runs, but the clean-up below still does. No pass writes to the
    // copy, so bloom reads the scene as it was before depth of field and god rays drew over the
    // back buffer.
    if (anyEffect && PostCopy(*renderer, m_pBackBuffer.get(), copy.get()))
    {
        // 6. - 8.
        if (m_bDepthOfField)
            ApplyDepthOfField(*renderer, q);
        if (m_bVolumeLightShadow)
            ApplyGodRays(*renderer, q);
        if (m_bBlooming)
            ApplyBloom(*renderer, q);
    }
    // 9. The dumps last one frame.
    PutSmallQuad(false);
    // Cleared only after the effects, because each dump on the way checks this flag.
    settings.m_bPending = false;
    m_pCurrent = nullptr;
}
