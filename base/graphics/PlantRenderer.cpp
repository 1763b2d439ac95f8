/*
 * Keeps one grass layer, chosen at construction, and passes objects, cell changes and switches on
 * to it. Initialize has to come before Draw, which skips a layer that did not load; the object,
 * cell and switch calls reach the layer either way.
 */
#include "base/graphics/PlantRenderer.h"

#include "base/ai/AITime.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/AlphaBlendGrassLayer.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GraphicsHost.h"

PlantRenderer::PlantRenderer(bool alphaBlended) : m_bAlphaBlended(alphaBlended)
{
    if (alphaBlended)
        m_pLayer = std::make_unique<AlphaBlendGrassLayer>();
    else
        m_pLayer = std::make_unique<AnimatedGrassLayer>();
}

PlantRenderer::~PlantRenderer() = default;

bool PlantRenderer::Initialize(uint32 cells)
{
    m_uCells = cells;
    m_bLayerReady = m_pLayer->Initialize(cells);
    // The owner may set m_bAnimated directly before this call, so the layer receives it here.
    m_pLayer->m_bAnimate = m_bAnimated;
    if (m_bLayerReady)
        m_pLayer->Prepare();
    return true;
}

bool PlantRenderer::ReloadShaders()
{
    if (m_bLayerReady)
        m_pLayer->Prepare();
    return true;
}

void PlantRenderer::Draw(NiCamera* camera, bool shadows)
{
    drawsteps::Note(m_bAlphaBlended ? "alpha plants" : "plants");
    if (!m_bLayerReady || !camera)
        return;
    // The layer's time comes from the AI tick count, so it stands still when the count does;
    // without AITime it stays 0.
    const float time = AITime::Exists() ? static_cast<float>(AITIME()->GetCount()) * GraphicSecondsPerTick() : 0.0f;
    m_pLayer->Update(camera, time);
    m_pLayer->Draw(camera, shadows);
}

void PlantRenderer::SetDepthMapMode(bool on)
{
    m_bDepthMap = on;
    m_pLayer->SetShadowMapPass(on);
}

void PlantRenderer::SetAnimated(bool on)
{
    m_bAnimated = on;
    m_pLayer->m_bAnimate = on;
}

void PlantRenderer::AddObject(uint32 objectId)
{
    GameObjectPtr object;
    if (GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(objectId, &object) && object)
        m_pLayer->OnObjectAdded(object.Get());
}

void PlantRenderer::RemoveObject(uint32 objectId)
{
    // Goes by the id alone, so an object the manager no longer finds can still be removed.
    m_pLayer->OnObjectRemoved(objectId);
}

void PlantRenderer::UpdateCells(int32 kind, const CellSet& cells)
{
    m_pLayer->OnCellsChanged(kind, cells);
}
