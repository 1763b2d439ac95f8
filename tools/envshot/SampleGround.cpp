/*
 * Builds a small lit terrain out of the engine's global systems and draws it through a renderer
 * borrowed from the caller's shot. Start brings the systems up in dependency order: data, shaders,
 * surfaces, terrain, lights, shadow map, and the viewer last. DrawShadowMap then renders the
 * ground from the light and publishes its matrix, and Draw renders it from the picture's camera,
 * so with shadows on they run in that order for each view. Stop takes the shared systems down
 * again; because they are global, one started ground at a time is the rule.
 */
#include "tools/envshot/SampleGround.h"

#include <cmath>

#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicsTerrainHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/win32/Win32.h"
#include "tools/nifshot/NifShot.h"

namespace envshot
{
// Lawn on grass, rock on one rock face, the runway on gravel, snow on snow.
const unsigned kGroundSurfaces[4] = {5, 1, 10, 4};
const float kAmbient[3] = {0.35f, 0.35f, 0.4f};

namespace
{
// Neighbouring tiles share their edge vertices, so a lattice has 16 cells per tile plus one vertex
// a side: 33 vertices make 2 tiles.
constexpr int kTileCells = 16;
constexpr std::uint32_t kShadowMapSize = 1024;
// The whole picture lies within this distance: its shadows are all drawn.
constexpr float kShadowDistance = 10000.0f;

// The camera's world values are those of its last update, so a moved camera must be updated before
// it gets here.
void Look(NiDX9Renderer& renderer, NiCamera& camera)
{
    renderer.SetViewCamera(camera.GetWorldTranslate(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                           camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort(), nullptr);
}

// a x b of two row-vector matrices.
void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, float out[16])
{
    // With row vectors the left matrix applies first. Rows are stored one after another: row 2,
    // column 3 lands in out[11].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            out[r * 4 + c] = sum;
        }
}

WString SystemPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}
} // namespace

bool SampleGround::StartShaders(nifshot::NifShot& shot, const std::string& dataFolder, std::string& error)
{
    if (!shot.LoadShaders(dataFolder + "/shader", error))
        return false;
    // The tile shader is looked up as well, so its absence ends the start with a message instead
    // of showing up while drawing.
    if (!SHADERSYSTEM()->Initialize({}) || !SHADERSYSTEM()->GetShader(kShaderGroundTileSingleSet))
    {
        error = "the ground shaders do not load from " + dataFolder + "/shader";
        return false;
    }
    return true;
}

bool SampleGround::Start(const std::string& dataFolder, const envgen::SampleTerrain& terrain, const float sun[3],
                         bool shadows, nifshot::NifShot& shot, std::string& error)
{
    // Clearing the previous start makes Start repeatable. The flag is set before anything can
    // fail, so Stop also undoes a start that broke off halfway; the failing returns below clean up
    // nothing themselves.
    Stop();
    m_bStarted = true;
    NiDX9Renderer* renderer = m_pRenderer = shot.GetRenderer();
    const int n = terrain.m_iVertices;
    // 33 vertices pass (32 % 16 is 0); 40 are refused (39 % 16 is 7), as are fewer than 17.
    if (!renderer || n < kTileCells + 1 || (n - 1) % kTileCells != 0)
    {
        error = "no renderer, or a lattice that is not whole tiles";
        return false;
    }

    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(SystemPath(dataFolder));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    GRAPHICDATA()->m_CastFolders = {ToWide((dataFolder + "/cast").c_str())};
    if (!data->Init() || !GRAPHICDATA()->Initialize(false))
    {
        error = "the data cannot be read from " + dataFolder;
        return false;
    }
    // Both shader versions 2.0 or later: the tiles take their programs.
    GetGraphicSettings().vertexShaderVersion = 3.0f;
    GetGraphicSettings().pixelShaderVersion = 3.0f;
    if (!StartShaders(shot, dataFolder, error))
        return false;
    if (!GROUNDSURFACEMANAGER()->Initialize(u"ground"))
    {
        error = "the ground surfaces do not load from " + dataFolder;
        return false;
    }
    // Installed by address and not taken out by Stop, so it has to outlive this call.
    static GraphicsTerrainHost s_terrainHost;
    TerrainHost::Install(&s_terrainHost);

    TerrainImpl& ground = *TERRAINIMPL();
    ground.m_bWaterSimulationRequested = false;
    if (!ground.Init((n - 1) / kTileCells, kTileCells + 1, terrain.m_fCellSize, 1))
    {
        error = "the terrain cannot be made";
        return false;
    }
    STDvector<float>& heights = ground.m_kGroundGrid.Heights().GetCells();
    STDvector<SurfaceData>& cells = ground.m_kGroundGrid.Surfaces().GetCells();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Row by row: with n = 33, x = 2 and y = 1 give cell 35.
            const std::size_t i = std::size_t(y * n + x);
            // The grid keeps heights as fractions of the world size, so the sample's heights are
            // scaled down here.
            heights[i] = terrain.Height(x, y) / ground.GetWorldSize();
            // SurfaceAt must give 0 to 3, an index into kGroundSurfaces: 2 becomes surface 10.
            cells[i].m_uBaseSurface = cells[i].m_uShownSurface = kGroundSurfaces[terrain.SurfaceAt(x, y)];
        }
    // The loop wrote straight into the cells, so the height range and normals have to be derived
    // again, after the last height is in.
    ground.m_kGroundGrid.UpdateHeightRange();
    ground.m_kGroundGrid.ComputeNormals();

    LightSystemImpl& lights = *LIGHTSYSTEM();
    lights.m_eMasterType = LightSystemImpl::MASTER_DIRECTIONAL;
    const NiPoint3 direction(sun[0], sun[1], sun[2]);
    // The direction must not have zero length. (0.4, 0.6, -0.7) is about 1.005 long and becomes
    // roughly (0.398, 0.597, -0.697).
    lights.m_kMasterDirection = direction / direction.Length();
    lights.m_fDimmer = 1.0f;
    lights.m_uiColorSet = 0;
    lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT] = NiColor(kAmbient[0], kAmbient[1], kAmbient[2]);
    lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE] = NiColor(1.0f, 1.0f, 1.0f);
    lights.m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);

    m_bShadows = shadows;
    if (shadows)
    {
        ShadowMapping& map = *SHADOWMAPPING();
        if (!map.Initialize(kShadowMapSize))
        {
            error = "no shadow map on this device";
            return false;
        }
        map.m_bEnabled = true;
        map.m_fMaxDistance = kShadowDistance;
    }
    if (!GROUNDVIEWER()->Initialize(1, false))
    {
        error = "the ground viewer cannot be made";
        return false;
    }
    return true;
}

bool SampleGround::DrawShadowMap(NiCamera* view, std::string& error)
{
    // Without shadows this counts as success, so callers need not ask first.
    if (!m_bShadows)
        return true;
    if (!m_bStarted || !view || !GroundViewer::Exists() || !GROUNDVIEWER()->IsInitialized())
    {
        error = "the ground is not started";
        return false;
    }
    ShadowMapping& map = *SHADOWMAPPING();
    GroundViewer& viewer = *GROUNDVIEWER();
    map.FitLightCamera(view, nullptr);
    NiCamera* light = map.GetLightCamera();
    // The mode must be off again on every way out, or Draw would go on using the shadow pass; the
    // failure branch below resets it too.
    viewer.SetShadowMapPassMode(true);
    if (!light || !m_pRenderer->BeginRenderTarget(map.GetShadowTarget()))
    {
        viewer.SetShadowMapPassMode(false);
        error = "the shadow map cannot be drawn";
        return false;
    }
    // The clear colour stays set on the renderer, so a caller clearing its picture afterwards must
    // set its own.
    m_pRenderer->SetClearColorA(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    m_pRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    Look(*m_pRenderer, *light);
    m_pRenderer->BeginScene();
    viewer.Draw(light);
    // Taken while the light's camera is still the renderer's current one; the next Look replaces
    // both matrices.
    Multiply(m_pRenderer->GetViewMatrix(), m_pRenderer->GetProjectionMatrix(), map.m_afLightViewProj);
    m_pRenderer->EndScene();
    m_pRenderer->FinishRenderTarget();
    // Draw begins no target itself, so one has to be open when this returns.
    m_pRenderer->BeginRenderTarget(nullptr);
    map.m_bHasLightCamera = true;
    map.m_fLightNear = light->GetViewFrustum().m_fNear;
    // Back to the scene shaders, which now find the map in their shadow slot.
    viewer.SetShadowMapPassMode(false);
    for (unsigned round = 0; round < map.m_usBlurPasses; ++round)
        map.BlurShadowMap();
    // The scene shaders get the very matrix the map was drawn with.
    NiD3DShaderFactory::SetGlobalShaderConstant("matLightViewProj", sizeof map.m_afLightViewProj,
                                                map.m_afLightViewProj);
    return true;
}

bool SampleGround::Draw(NiCamera* camera, std::string& error)
{
    // The started flag is also true after a failed Start. The viewer is initialised last there, so
    // its state tells whether the start went through.
    if (!m_bStarted || !camera || !GroundViewer::Exists() || !GROUNDVIEWER()->IsInitialized())
    {
        error = "the ground is not started";
        return false;
    }
    // Nothing is cleared here: the ground goes over whatever the open target holds.
    Look(*m_pRenderer, *camera);
    m_pRenderer->BeginScene();
    GROUNDVIEWER()->Draw(camera);
    m_pRenderer->EndScene();
    return true;
}

void SampleGround::Stop()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    // The viewer goes first, ahead of the terrain and shaders it draws with, and the data last.
    // Asking Exists each time skips systems that a broken-off Start never reached.
    if (GroundViewer::Exists())
        GROUNDVIEWER()->Destroy();
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->Destroy();
    if (LightSystemImpl::Exists())
        LIGHTSYSTEM()->Destroy();
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->Destroy();
    if (TerrainImpl::Exists())
        TERRAINIMPL()->Destroy();
    if (GroundSurfaceManager::Exists())
        GROUNDSURFACEMANAGER()->Destroy();
    if (CShaderSystem::Exists())
    {
        SHADERSYSTEM()->ReleaseShaders();
        SHADERSYSTEM()->m_NewestShaderFileTime = -1;
    }
    // Puts back all settings, including the shader versions Start raised.
    GetGraphicSettings() = GraphicSettings{};
    // The viewer switched the engine's default mip-mapping on.
    NiDX9SourceTextureData::SetMipmapByDefault(false);
    if (GraphicData::Exists())
        GRAPHICDATA()->Destroy();
    if (DataImpl::Exists())
        DATA()->Destroy();
    // The renderer belongs to the shot, so only the pointer is dropped.
    m_pRenderer = nullptr;
}
} // namespace envshot
