/*
 * Runs one screen-space draw into a chosen target and builds the pixel-sized quads for such draws.
 * Initialize, CopyCameraSettings and a target must all have come before RunScreenPass does
 * anything; it then calls the virtual Setup and Draw, which decide what appears. When both kinds
 * of target are set, the rendered texture wins, for the size as well as for the draw.
 */
#include "base/graphics/ScreenPass.h"

#include "engine/dx9renderer/NiDX9RenderTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiTexturingProperty.h"

ScreenPass::ScreenPass() = default;

ScreenPass::~ScreenPass() = default;

bool ScreenPass::Initialize()
{
    m_pkRenderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!m_pkRenderer)
        return false;
    m_spCamera = new NiScreenSpaceCamera();
    m_spCamera->SetRenderer(m_pkRenderer);
    m_bInitialized = true;
    return true;
}

void ScreenPass::Release()
{
    m_spCamera = nullptr;
}

void ScreenPass::GetTargetSize(uint32& width, uint32& height) const
{
    width = height = 0;
    if (m_spRenderedTexture)
    {
        width = m_spRenderedTexture->GetWidth();
        height = m_spRenderedTexture->GetHeight();
    }
    else if (m_pkRenderTarget)
    {
        width = m_pkRenderTarget->GetWidth();
        height = m_pkRenderTarget->GetHeight();
    }
}

bool ScreenPass::IsReady()
{
    // Worked out afresh on each call, so a target dropped since the last run is noticed. The
    // stored flag holds the base's answer only; a derived class may still add conditions of its
    // own.
    m_bReady = m_bInitialized && m_bCameraCopied && (m_pkRenderTarget || m_spRenderedTexture);
    return m_bReady;
}

void RunScreenPass(ScreenPass& pass)
{
    if (!pass.IsReady())
        return;
    NiDX9Renderer* renderer = pass.m_pkRenderer;
    const bool toTexture = pass.m_spRenderedTexture != nullptr;
    // Each kind of target has its own call, and a refusal returns before a scene is opened, so
    // there is nothing to undo.
    if (toTexture ? !renderer->SetRenderTargetTexture(pass.m_spRenderedTexture)
                  : !renderer->BeginRenderTarget(pass.m_pkRenderTarget))
        return;
    NiCamera* camera = pass.m_spCamera;
    camera->Update(0.0f);
    pass.Setup(camera);
    // The clear follows Setup because it uses the viewport the camera holds by then.
    if (pass.m_bClearBeforeDraw)
        renderer->ClearTarget(&camera->GetViewPort(), NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    pass.Draw(camera);
    renderer->EndScene();
    renderer->FinishRenderTarget();
    // The choice was fixed before the draw, so the restoring call matches the one that bound the
    // target.
    if (toTexture)
        renderer->SetRenderTargetTexture(nullptr);
    else
        renderer->BeginRenderTarget(nullptr);
}

void CopyCameraSettings(NiCamera* source, ScreenPass& pass)
{
    pass.m_bCameraCopied = source != nullptr;
    NiCamera* camera = pass.m_spCamera;
    if (!source || !camera)
        return;
    camera->SetViewFrustum(source->GetViewFrustum());
    camera->SetViewPort(source->GetViewPort());
    camera->SetLODAdjust(source->GetLODAdjust());
    // The placement stays the screen camera's own: its screen root is laid out in pixels in
    // front of it, and a scene camera's placement would put the quad out of view.
}

NiRefPtr<NiScreenGeometry> CreateScreenQuad(uint32 width, uint32 height)
{
    return CreateScreenQuad(width, height, 0, 0, width, height);
}

NiRefPtr<NiScreenGeometry> CreateScreenQuad(uint32 width, uint32 height, uint32 left, uint32 top, uint32 right,
                                            uint32 bottom)
{
    NiRefPtr<NiScreenGeometryData> data = new NiScreenGeometryData(true);
    // A zero size becomes 1 only as a divisor, which avoids dividing by zero; the rectangle itself
    // keeps its zero extent.
    const float w = width ? float(width) : 1.0f;
    const float h = height ? float(height) : 1.0f;
    // For the part (64, 0)-(128, 64) of a 256 × 128 rectangle, u runs from 0.25 to 0.5 and v from
    // 0 to 0.5.
    const float u0 = float(left) / w, u1 = float(right) / w, v0 = float(top) / h, v1 = float(bottom) / h;
    // Top-left, bottom-left, bottom-right, top-right, as the rectangle's corners run.
    NiFloatPair* uv = new NiFloatPair[4]{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    // The extents are unsigned differences, so right and bottom must not be smaller than left and
    // top, or they would wrap to huge values.
    data->AddRectangle(float(left), float(top), float(right - left), float(bottom - top), nullptr, uv, 1);
    data->Rebuild();
    NiRefPtr<NiScreenGeometry> quad = new NiScreenGeometry(data);
    // ScreenQuadPass::SetTexture looks for this property and does nothing without it.
    quad->AddProperty(new NiTexturingProperty());
    quad->RefreshProperties();
    quad->RefreshEffects();
    return quad;
}
