/*
 * Keeps one quad under the screen camera's root and draws it as the content of the pass. Resize
 * builds that quad, so it has to run after Initialize and the choice of target, and again when the
 * target's size or m_kRegion changes. The shader is remembered and put on each new quad, while a
 * texture lives only in the quad's own property and must be set again after Resize.
 */
#include "base/graphics/ScreenQuadPass.h"

#include "engine/dx9renderer/NiDX9RenderTarget.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTexturingProperty.h"

ScreenQuadPass::ScreenQuadPass() = default;

ScreenQuadPass::~ScreenQuadPass() = default;

// The shader and the region survive, so a later Initialize and Resize build a quad with the same
// look.
void ScreenQuadPass::Release()
{
    m_spQuad = nullptr;
    m_spRenderedTexture = nullptr;
    m_pkRenderTarget = nullptr;
    ScreenPass::Release();
}

void ScreenQuadPass::Setup(NiCamera* camera)
{
    auto* screen = NiDynamicCast<NiScreenSpaceCamera>(camera);
    if (!screen)
        return;
    // Replaces the frustum that CopyCameraSettings took from the source camera, since the quad is
    // laid out in pixels.
    screen->FitFrustumToScreen();
    screen->GetScreenRoot()->Update(0.0f);
}

void ScreenQuadPass::Draw(NiCamera* camera)
{
    if (auto* screen = NiDynamicCast<NiScreenSpaceCamera>(camera))
        screen->DrawScreenElements();
}

void ScreenQuadPass::Resize()
{
    uint32 width = 0;
    uint32 height = 0;
    GetTargetSize(width, height);
    if (!m_spCamera)
        return;
    // The old quad is taken off while m_spQuad still points to it; otherwise it would stay under
    // the root beside the new one.
    if (m_spQuad)
        m_spCamera->RemoveScreenElement(m_spQuad);
    const Region& r = m_kRegion;
    // The order tests come first, so the subtractions cannot wrap. On a 256 × 256 target, (0,
    // 0)-(128, 256) counts as a part, while (0, 0)-(256, 256) or a region reaching past the edge
    // gives the whole quad.
    const bool part = r.left < r.right && r.top < r.bottom && r.right <= width && r.bottom <= height &&
                      (r.right - r.left < width || r.bottom - r.top < height);
    m_spQuad = part ? CreateScreenQuad(width, height, r.left, r.top, r.right, r.bottom)
                    : CreateScreenQuad(width, height);
    m_spCamera->GetScreenRoot()->AttachChild(m_spQuad);
    m_spQuad->RefreshProperties();
    m_spQuad->RefreshEffects();
    if (m_spShader)
        NiShaderRegistry::ApplyShader(m_spQuad, m_spShader);
}

bool ScreenQuadPass::IsReady()
{
    return ScreenPass::IsReady() && m_spQuad;
}

void ScreenQuadPass::SetTexture(NiTexture* texture, bool asShaderMap, uint32 index, uint32 mapFlags)
{
    if (!m_spQuad)
        return;
    auto* texturing = static_cast<NiTexturingProperty*>(m_spQuad->GetProperty(NiProperty::TEXTURING));
    if (!texturing)
        return;
    if (!asShaderMap)
    {
        texturing->SetBaseMap(texture);
        return;
    }
    auto* map = new NiTexturingProperty::ShaderMap();
    map->SetTexture(texture);
    map->m_uiID = mapFlags;
    texturing->SetShaderTexture(index, map);
}

void ScreenQuadPass::SetShader(NiShader* shader)
{
    m_spShader = shader;
    // A null shader is stored but leaves the present quad as it is; the next Resize then builds
    // one without a shader.
    if (m_spQuad && shader)
        NiShaderRegistry::ApplyShader(m_spQuad, shader);
}
