// The graphics system's part in the ground: the viewer's start-up and terrain resets, the
// node the marks lie on, the tick's tile updates, drawing, the draw mode's shadow pass and
// the device reset.
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ScenePicker.h"
#include "base/graphics/WaterSurface.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/IndicationSystem.h"
#include "engine/main/NiNode.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"

bool GraphicSystemImpl::InitializeGround()
{
    const GraphicSettings& settings = GetGraphicSettings();
    GroundViewer* viewer = GROUNDVIEWER();
    viewer->ReadSettings();
    if (!settings.deepSeaEffect)
        viewer->SetDeepSeaEffectEnabled(false);
    // Without a terrain there is nothing to build yet; the terrain's reset builds it.
    if (!TerrainImpl::Exists() || TERRAINIMPL()->GetSize() < 2)
        return true;
    return ResetGround();
}

bool GraphicSystemImpl::ResetGround()
{
    const GraphicSettings& settings = GetGraphicSettings();
    if (GROUNDVIEWER()->Initialize(settings.terrainResolution, settings.IsEnabled(kFeatureNormalMapping)))
        return true;
    ErrorAt(u"GraphicSystem", __LINE__)->Console(u"GROUNDVIEWER().Initialize() failed!");
    return false;
}

void GraphicSystemImpl::SetGroundNodes(NiAVObject* node)
{
    NiRefPtr<NiNode> viewerRoot;
    if (!node && GroundViewer::Exists())
        node = viewerRoot = GROUNDVIEWER()->GetRoot();
    FOCUSSYSTEM()->SetGroundNode(node);
    if (m_pIndicationSystem)
        m_pIndicationSystem->SetDecalSceneRoot(node);
    GetScenePicker()->SetScene(node);
}

void GraphicSystemImpl::ResetLocationGround()
{
    if (m_bInitialized && TerrainImpl::Exists() && TERRAINIMPL()->GetSize() >= 2)
        ResetGround();
    if (m_pIndicationSystem)
        m_pIndicationSystem->ClearIndications();
    SetGroundNodes(nullptr);
    // A location draws from its first frame: its water's maps and the shaders still to be
    // made are made with the location.
    // (The start-up's own reset, before the system is up, is no location.)
    if (!m_bInitialized)
        return;
    if (m_pWaterSurface)
        m_pWaterSurface->LoadNormalMaps();
    if (CShaderSystem::Exists())
        SHADERSYSTEM()->RetrieveAll();
}

bool GraphicSystemImpl::IsGroundShown() const
{
    return m_bDrawGround && !(TerrainImpl::Exists() && TERRAINIMPL()->m_bHidden);
}

void GraphicSystemImpl::UpdateGround(NiCamera* camera)
{
    if (IsGroundShown() && GroundViewer::Exists() && GROUNDVIEWER()->IsInitialized())
        GROUNDVIEWER()->UpdateDirtyTiles(camera);
}

void GraphicSystemImpl::DrawGround(NiCamera* camera)
{
    // The depth pass leaves the ground out.
    if (!IsGroundShown() || (m_uRenderMode & kRenderDepthMap) || !GroundViewer::Exists() ||
        !GROUNDVIEWER()->IsInitialized())
        return;
    GROUNDVIEWER()->Draw(camera);
}

void GraphicSystemImpl::SetDrawMode(uint32 mode)
{
    m_uRenderMode = mode;
    if (GroundViewer::Exists())
        GROUNDVIEWER()->SetShadowMapPassMode((mode & kRenderShadowMap) != 0);
}

void GraphicSystemImpl::OnGroundDeviceLost(bool lost)
{
    if (!lost && GroundViewer::Exists() && GROUNDVIEWER()->IsInitialized())
        GROUNDVIEWER()->RefreshAllTiles();
}
