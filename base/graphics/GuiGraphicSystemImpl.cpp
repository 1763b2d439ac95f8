#include "base/graphics/GuiGraphicSystemImpl.h"

#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"

namespace
{
// The camera hands its lists out read-only; slot reuse and compaction are done here, on the
// lists' own operations.
NiRefPtrArray<NiScreenPolygon>& ScreenPolygonsOf(NiCamera& camera)
{
    return const_cast<NiRefPtrArray<NiScreenPolygon>&>(camera.GetScreenPolygons());
}

NiRefPtrArray<NiScreenTexture>& ScreenTexturesOf(NiCamera& camera)
{
    return const_cast<NiRefPtrArray<NiScreenTexture>&>(camera.GetScreenTextures());
}
} // namespace

GuiGraphicSystemImpl* GUIGRAPHICSYSTEM()
{
    return GuiGraphicSystemImpl::Instance();
}

bool GuiGraphicSystemImpl::Initialize()
{
    m_spScreenCamera = new NiScreenSpaceCamera;
    m_spScreenCamera->SetRenderer(NiRenderer::GetRenderer());
    m_spScreenCamera->FitFrustumToScreen();
    m_spScreenCamera->Update(0.0f);
    if (NiNode* root = m_spScreenCamera->GetScreenRoot())
        root->Update(0.0f);
    m_bInitialized = true;
    return true;
}

void GuiGraphicSystemImpl::Draw()
{
    NiScreenSpaceCamera* camera = m_spScreenCamera;
    if (!m_bInitialized || !camera)
        return;
    // Slots emptied by removals go, the elements keeping their order.
    ScreenTexturesOf(*camera).Compact();
    ScreenPolygonsOf(*camera).Compact();
    if (!NiRenderer::GetRenderer())
        return;
    // Screen polygons are backdrops: the overlay objects and the screen textures go over them.
    camera->DrawScreenElements(true);
}

void GuiGraphicSystemImpl::AddScreenPolygon(NiScreenPolygon* polygon, NiCamera* camera)
{
    if (!polygon || !camera)
        return;
    ScreenPolygonsOf(*camera).AddFirstEmpty(polygon);
    polygon->SetChangeMarks(static_cast<uint16>(polygon->GetChangeMarks() | 1u));
}

bool GuiGraphicSystemImpl::AttachToScreen(NiAVObject* node)
{
    NiNode* root = m_spScreenCamera ? m_spScreenCamera->GetScreenRoot() : nullptr;
    if (node && root)
    {
        root->AttachChild(node);
        node->RefreshProperties();
        node->RefreshEffects();
    }
    return true;
}

void GuiGraphicSystemImpl::ReleaseReference()
{
    m_spScreenCamera = nullptr;
    m_bInitialized = false;
}
