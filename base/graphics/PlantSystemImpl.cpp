/*
 * Decides when a plant renderer exists and hands calls on to it. MakeRenderer is the one place
 * that builds it, from the current terrain size, blend kind and animation flag. It runs at once
 * from Initialize, ResetTerrain and SetShowPlants, or at the first call through Renderer when
 * ShowPlantsLater left it pending.
 */
#include "base/graphics/PlantSystemImpl.h"

#include <algorithm>
#include <new>

#include "base/terrain/TerrainImpl.h"

PlantSystemImpl::~PlantSystemImpl()
{
    Shutdown();
}

bool PlantSystemImpl::MakeRenderer()
{
    // Cleared before the attempt, so a failed one is not repeated at every draw.
    m_bRendererPending = false;
    m_pRenderer.reset();
    std::unique_ptr<PlantRenderer> renderer(new (std::nothrow) PlantRenderer(m_bAlphaBlended));
    if (!renderer)
        return false;
    // A terrain of size 64 gives 4096 cells; no terrain or a negative size gives 0.
    const uint32 side = TerrainImpl::Exists() ? static_cast<uint32>(std::max(TERRAINIMPL()->GetSize(), 0)) : 0;
    renderer->m_bAnimated = m_bAnimated;
    if (!renderer->Initialize(side * side))
        return false;
    m_pRenderer = std::move(renderer);
    return true;
}

bool PlantSystemImpl::Initialize()
{
    if (m_bShowPlants && !MakeRenderer())
        return false;
    m_bInitialized = true;
    return true;
}

bool PlantSystemImpl::ResetTerrain()
{
    // Having nothing to build counts as success.
    return !m_bInitialized || !m_bShowPlants || MakeRenderer();
}

PlantRenderer* PlantSystemImpl::Renderer()
{
    if (m_bRendererPending)
        MakeRenderer();
    return m_pRenderer.get();
}

void PlantSystemImpl::Shutdown()
{
    m_bRendererPending = false;
    m_pRenderer.reset();
    m_bInitialized = false;
}

void PlantSystemImpl::SetShowPlants(bool show)
{
    if (show == m_bShowPlants)
        return;
    m_bShowPlants = show;
    if (!m_bInitialized)
        return;
    if (show)
        MakeRenderer();
    else
    {
        m_bRendererPending = false;
        m_pRenderer.reset();
    }
}

void PlantSystemImpl::ShowPlantsLater(bool show)
{
    m_pRenderer.reset();
    m_bShowPlants = show;
    // Before Initialize nothing is left pending, as Initialize makes the renderer itself.
    m_bRendererPending = show && m_bInitialized;
}

void PlantSystemImpl::SetAlphaBlended(bool alpha)
{
    if (alpha == m_bAlphaBlended)
        return;
    m_bAlphaBlended = alpha;
    if (!m_bInitialized)
        return;
    // SetShowPlants returns early on an unchanged value, so the flag is lowered first to make it
    // build a renderer of the new kind.
    if (m_bShowPlants)
    {
        m_pRenderer.reset();
        m_bShowPlants = false;
    }
    SetShowPlants(true);
}

void PlantSystemImpl::DrawPlants(NiCamera* camera, bool flag)
{
    if (PlantRenderer* renderer = Renderer())
        renderer->Draw(camera, flag);
}

void PlantSystemImpl::AddObject(uint32 objectId)
{
    if (PlantRenderer* renderer = Renderer())
        renderer->AddObject(objectId);
}

void PlantSystemImpl::RemoveObject(uint32 objectId)
{
    if (PlantRenderer* renderer = Renderer())
        renderer->RemoveObject(objectId);
}

void PlantSystemImpl::SetAnimated(bool on)
{
    m_bAnimated = on;
    // Uses the pointer directly, so this switch does not build a pending renderer; MakeRenderer
    // copies the kept flag later.
    if (m_pRenderer)
        m_pRenderer->SetAnimated(on);
}

void PlantSystemImpl::UpdateCells(int32 kind, const CellSet& cells)
{
    if (PlantRenderer* renderer = Renderer())
        renderer->UpdateCells(kind, cells);
}

bool PlantSystemImpl::ReloadShaders()
{
    // A renderer still to be made takes the shaders as they are then.
    return !m_pRenderer || m_pRenderer->ReloadShaders();
}

void PlantSystemImpl::SetDepthMapMode(bool depth)
{
    if (PlantRenderer* renderer = Renderer())
        renderer->SetDepthMapMode(depth);
}

PlantSystemImpl* PLANTSYSTEM()
{
    return PlantSystemImpl::Instance();
}
