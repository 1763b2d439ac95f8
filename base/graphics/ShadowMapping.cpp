/*
 * Draws the shadow casters as seen from the directional master light into a square texture and
 * blurs it with a horizontal and a vertical filter. Initialize picks a format and makes two
 * textures, their targets and the filters. UpdateShadowMap then fits the light camera to the
 * visible part of the view, hashes what the pass would draw and keeps the last map if the hash is
 * unchanged. The light matrix taken while drawing tells FindBlurRegion which pixels need the
 * filters. OnDeviceReset drops the targets when the device is lost and has to be called again
 * afterwards to remake them.
 */
#include "base/graphics/ShadowMapping.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/BlurPass.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/ProjectedLayer.h"
#include "base/graphics/RenderTargetTextures.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderVariants.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/d3d9/D3D9.h"

// In order of preference, since Initialize takes the first usable one: two 32-bit float channels,
// two 16-bit float channels, then two 16-bit fixed-point channels.
const ShadowMapping::Format ShadowMapping::kFormats[kFormatCount] = {
    {D3DFMT_G32R32F, 88}, {D3DFMT_G16R16F, 56}, {D3DFMT_G16R16, 56}};

namespace
{
uint32 s_uiShadowTriangles = 0;

// Null when the current renderer is not the Direct3D 9 one; the callers test for that before using
// it.
NiDX9Renderer* ShadowRenderer()
{
    return NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
}

// A result shorter than 1e-6 becomes the zero vector.
NiPoint3 ShadowNormalised(const NiPoint3& v)
{
    const float length = v.Length();
    // Dividing by a length near zero would send infinities or NaN through the light's axes and
    // from there into its camera.
    return length < 1e-6f ? NiPoint3(0.0f, 0.0f, 0.0f) : v / length;
}

struct CreateFailure
{
    HRESULT result;
    // Handed to ErrorAt as the reported position; it is a fixed number and does not follow edits
    // to this code.
    int32 line;
    const char16_t* message;
};
constexpr CreateFailure kCreateFailures[] = {
    {D3DERR_INVALIDCALL, 532, u"ShadowMapping::CreateShadowMapTexture - DXcall failed - invalid call."},
    {D3DERR_OUTOFVIDEOMEMORY, 536, u"ShadowMapping::CreateShadowMapTexture - DXcall failed - Out of video memory."},
    {E_OUTOFMEMORY, 540, u"ShadowMapping::CreateShadowMapTexture - DXcall failed - Out of memory."},
};

// FNV-1a over the values what the shadow pass draws depends on.
class ShadowKey
{
public:
    // Hashes the raw bytes, so T must have no padding, whose bytes could differ between equal
    // values. A pointer counts by its address, not by what it points to.
    template <class T> void Add(const T& value) { AddBytes(&value, sizeof(T)); }
    // Byte order counts, as the running hash is multiplied after each byte. A null array adds
    // nothing, whatever size is given.
    void AddBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; bytes && i < size; ++i)
            m_uiHash = (m_uiHash ^ bytes[i]) * 1099511628211ull;
    }
    // Goes member by member so that padding inside the placement stays out of the key.
    void AddPlacement(const NiPlacement& placement)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Add(placement.m_kRotate.GetEntry(r, c));
        Add(placement.m_kTranslate.x);
        Add(placement.m_kTranslate.y);
        Add(placement.m_kTranslate.z);
        Add(placement.m_fScale);
    }
    uint64 Get() const { return m_uiHash; }

private:
    uint64 m_uiHash = 14695981039346656037ull;
};

// A tree as the renderer would cull and draw it: which objects, where, shown or culled,
// with which data, textures and bones. Its shaders are the pass's own, which the pass puts
// on from the object's shader number.
void AddShadowTree(ShadowKey& key, const NiAVObject* object)
{
    // A null child is added as well, so a slot that is emptied or filled changes the key.
    key.Add(object);
    if (!object)
        return;
    key.Add(object->GetFlags());
    key.AddPlacement(object->GetWorldPlacement());
    if (const auto* node = NiDynamicCast<const NiNode>(object))
    {
        // Choosing another child changes the picture without touching a child's own state, so the
        // index goes in. The children not chosen are hashed too, which can cost a needless redraw
        // but not a stale map.
        if (const auto* choice = NiDynamicCast<const NiSwitchNode>(object))
            key.Add(choice->GetIndex());
        key.Add(node->GetArrayCount());
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            AddShadowTree(key, node->GetAt(i));
        return;
    }
    const auto* geometry = NiDynamicCast<const NiGeometry>(object);
    if (!geometry)
        return;
    const NiGeometryData* data = geometry->GetModelData();
    // Swapping the data object shows up through its address; edits inside the arrays show up
    // through the marks tested below.
    key.Add(data);
    if (data)
    {
        key.Add(data->GetActiveVertexCount());
        // Arrays marked as edited in place are followed by their contents: some geometry
        // keeps its marks from one frame to the next.
        if (data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK)
        {
            key.AddBytes(data->GetVertices(), sizeof(NiPoint3) * data->GetVertexCount());
            // The texture sets are read as one continuous array: 100 vertices with 2 sets cover
            // 200 pairs.
            key.AddBytes(data->GetTextures(), sizeof(NiFloatPair) * data->GetVertexCount() * data->GetTextureSets());
        }
    }
    const NiPropertySet* properties = geometry->GetPropertyState();
    key.Add(properties);
    const NiTexturingProperty* texturing = properties ? properties->GetTexturing() : nullptr;
    const NiTexturingProperty::Map* base = texturing ? texturing->GetBaseMap() : nullptr;
    key.Add(base ? base->GetTexture() : nullptr);
    // Animation moves the bones while the geometry's own placement may stand still; without them a
    // moving figure would keep the shadow of an old pose.
    if (const NiSkinInstance* skin = geometry->GetSkinInstance())
        for (uint32 i = 0; i < skin->GetBoneCount(); ++i)
            if (const NiAVObject* bone = skin->GetBones()[i])
                key.AddPlacement(bone->GetWorldPlacement());
}

// The shader the shadow pass draws with in place of shader; the variants whose programs read
// the game time and the wind make the key follow those.
void AddShadowShader(ShadowKey& key, int32 shader, bool& timed)
{
    const EShader variant = GetShadowMapShader(static_cast<EShader>(shader));
    key.Add(variant);
    // The shader object goes in beside its number, so the map is drawn again when another object
    // takes over that number.
    key.Add(CShaderSystem::Exists() ? SHADERSYSTEM()->GetShader(variant) : nullptr);
    // Once raised, timed stays raised for the rest of the walk, and SceneKey adds the time and the
    // wind a single time at its end.
    timed = timed || variant == kShaderShadowMapGeneration_Grass ||
            variant == kShaderShadowMapGeneration_AnimatedGrass ||
            variant == kShaderShadowMapGeneration_Clouds;
}

void AddShadowObject(ShadowKey& key, const GraphicObject* object, bool& timed)
{
    key.Add(object);
    if (!object)
        return;
    // The marks the passes set and clear on their way say nothing about the picture.
    constexpr uint32 kPassMarks = GraphicObject::kFlagShaderDirty | GraphicObject::kFlagDrawnNormal |
                                  GraphicObject::kFlagDrawnPreviousNormal | GraphicObject::kFlagPreparingPass |
                                  GraphicObject::kFlagFrameMark;
    // Left in, these marks could change the key between frames that look the same and force a
    // redraw.
    key.Add(object->m_uiFlags & ~kPassMarks);
    AddShadowShader(key, object->m_iShader, timed);
    for (const auto& [slot, record] : object->m_kAttachments)
        AddShadowShader(key, record.m_iShader, timed);
    AddShadowTree(key, object->m_spRoot);
}

// Written for row vectors, a applied first and then b, so the translation ends up in out[12] to
// out[14], where FindBlurRegion reads it.
void MultiplyRowMajor(const D3DMATRIX& a, const D3DMATRIX& b, float out[16])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            out[4 * r + c] = sum;
        }
}
} // namespace

ShadowMapping::ShadowMapping() = default;

ShadowMapping::~ShadowMapping()
{
    Release();
}

ShadowMapping* SHADOWMAPPING()
{
    return ShadowMapping::Instance();
}

NiTexture* GetNoShadowTexture()
{
    return GraphicData::Exists() ? GRAPHICDATA()->GetTexture(0).Get() : nullptr;
}

NiTexture* ShadowMapping::GetShadowTexture() const
{
    return m_spShadowTexture;
}

uint32 ShadowMapping::GetTriangleCount()
{
    return s_uiShadowTriangles;
}

bool ShadowMapping::IsSupported() const
{
    NiDX9Renderer* renderer = ShadowRenderer();
    if (!renderer)
        return false;
    // The same test as in Initialize, so a false answer here means that Initialize would find no
    // format either.
    for (const Format& format : kFormats)
        if (IsRenderTargetFormatUsable(*renderer, format.format))
            return true;
    return false;
}

// The caller owns the returned texture. Null means failure; it is logged when the result is one of
// those in kCreateFailures.
IDirect3DTexture9* ShadowMapping::CreateShadowMapTexture(IDirect3DDevice9* device, D3DFORMAT format, uint32 size)
{
    HRESULT result = D3D_OK;
    IDirect3DTexture9* texture = CreateRenderTargetTexture(device, format, size, size, &result);
    if (texture)
        return texture;
    for (const CreateFailure& failure : kCreateFailures)
        if (failure.result == result)
            ErrorAt(u"Source\\ShadowMapping", failure.line)->Error(failure.message);
    return nullptr;
}

// Makes the Direct3D texture, puts it into the given wrapper or a new one, and builds a target on
// it. Initialize comes here with empty pointers, OnDeviceReset with wrappers that outlived their
// old texture. False means the pair cannot be used.
bool ShadowMapping::CreateMap(NiRefPtr<NiTexture>& texture, std::unique_ptr<NiDX9TextureRenderTarget>& target)
{
    NiDX9Renderer* renderer = ShadowRenderer();
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device)
        return false;
    // Needs a format already chosen: m_iFormat is -1 until Initialize has found one.
    const D3DFORMAT format = kFormats[m_iFormat].format;
    IDirect3DTexture9* d3dTexture = CreateShadowMapTexture(device, format, m_uiMapSize);
    if (!d3dTexture && m_uiMapSize != kFallbackSize)
    {
        // Not the next smaller size: the one every device of the game's time could make.
        m_uiMapSize = kFallbackSize;
        // The smaller size stays in m_uiMapSize, so during Initialize a blur map made later and
        // the ShadowMapSize constant follow it.
        d3dTexture = CreateShadowMapTexture(device, format, m_uiMapSize);
    }
    if (!d3dTexture)
        return false;
    if (texture)
    {
        // Reusing the wrapper keeps pointers to the NiTexture valid across a device reset. If no
        // wrapper takes the new texture, it still belongs to this method and is released.
        if (!renderer->RewrapD3DTexture(texture, d3dTexture))
        {
            d3dTexture->Release();
            return false;
        }
    }
    else
    {
        NiRefPtr<NiDX9Direct3DTexture> wrapper = renderer->WrapD3DTexture(d3dTexture);
        if (!wrapper)
        {
            d3dTexture->Release();
            return false;
        }
        wrapper->SetSize(m_uiMapSize, m_uiMapSize);
        texture = wrapper.Get();
    }
    target.reset(CreateTextureRenderTarget(device, d3dTexture));
    return target != nullptr;
}

void ShadowMapping::ReadSettings()
{
    // Without the file the current values stay, just as they serve as defaults for single entries
    // that are absent.
    if (!Config::Exists(u"graphicsettings", u"."))
        return;
    Config config(u"graphicsettings", u".");
    // Limited before it is narrowed to 16 bits: 65537 gives 16 passes, while narrowing first would
    // turn it into 1.
    m_usBlurPasses = uint16(std::min<uint32>(config.GetValue<uint32>("shadowblurpasses", nullptr, m_usBlurPasses), 16));
    m_usBlurRadius = uint16(std::min<uint32>(config.GetValue<uint32>("shadowblurradius", nullptr, m_usBlurRadius), 255));
    // Keeps the fitted depth within bounds; a setting of 200 becomes 500.
    m_fMaxDistance = std::clamp(config.GetValue<float>("shadowmaxdistance", nullptr, m_fMaxDistance), 500.0f, 10000.0f);
}

bool ShadowMapping::Initialize(uint32 size)
{
    // Release clears m_bEnabled, so a second call has to remember it first to keep shadows on at a
    // new size. A first call leaves the mapping disabled.
    const bool wasEnabled = m_bInitialized && m_bEnabled;
    if (m_bInitialized)
        Release();

    m_spLightCamera = new NiCamera();
    NiDX9Renderer* renderer = ShadowRenderer();
    if (!renderer)
    {
        Release();
        return false;
    }
    m_spLightCamera->SetRenderer(renderer);
    m_uiMapSize = size;

    m_iFormat = -1;
    for (int32 i = 0; i < kFormatCount && m_iFormat < 0; ++i)
        if (IsRenderTargetFormatUsable(*renderer, kFormats[i].format))
            m_iFormat = i;
    // The format test must come first, because CreateMap uses m_iFormat as an index. On failure
    // Release also clears away whatever was already made.
    if (m_iFormat < 0 || !CreateMap(m_spShadowTexture, m_pShadowTarget) || !CreateMap(m_spBlurTexture, m_pBlurTarget))
    {
        Release();
        return false;
    }

    // Comes before the filters are set up, as their tap count depends on the radius read here.
    ReadSettings();
    m_pFilterH = std::make_unique<BlurPass>(kShaderShadowMapGeneration_FilterH);
    m_pFilterV = std::make_unique<BlurPass>(kShaderShadowMapGeneration_FilterV);
    for (BlurPass* pass : {m_pFilterH.get(), m_pFilterV.get()})
    {
        pass->m_bClearBeforeDraw = true;
        pass->Initialize();
        SetTapCount(*pass, m_usBlurRadius);
    }
    // Taken after CreateMap, which may have fallen back to another size than the one asked for.
    const float mapSize = float(m_uiMapSize);
    NiD3DShaderFactory::SetGlobalShaderConstant("ShadowMapSize", sizeof(mapSize), &mapSize);

    m_bEnabled = wasEnabled;
    m_bInitialized = true;
    return true;
}

// Also cleans up after an Initialize that stopped halfway, so members may still be null, and
// calling it twice does no harm.
void ShadowMapping::Release()
{
    m_spBlurTexture = nullptr;
    m_pBlurTarget.reset();
    for (std::unique_ptr<BlurPass>* pass : {&m_pFilterH, &m_pFilterV})
    {
        if (*pass)
            (*pass)->Release();
        pass->reset();
    }
    m_spShadowTexture = nullptr;
    m_spWalkerCamera = nullptr;
    m_spAttached = nullptr;
    m_spLightCamera = nullptr;
    m_pShadowTarget.reset();
    m_bHasLightCamera = false;
    m_bEnabled = false;
    m_bInitialized = false;
    m_bMapValid = false;
}

// Hashes what the shadow pass would draw. It must follow FitLightCamera, UpdateFrame and
// FitCameraDepthRange, whose results it reads. The method raises uncertain, and does not clear it,
// for content the hash cannot describe; the caller then draws whatever the key says.
uint64 ShadowMapping::SceneKey(bool& uncertain) const
{
    ShadowKey key;
    const GraphicSystemImpl& graphics = *GRAPHICSYSTEM();
    const GraphicSettings& settings = GetGraphicSettings();
    key.Add(settings.m_uAllowedFeatures);
    key.Add(settings.m_uEnabledFeatures);
    key.Add(graphics.m_bShaderBatching);
    key.Add(graphics.m_bDebugView);
    key.Add(m_usBlurPasses);
    key.Add(m_usBlurRadius);

    // The light camera carries the light's direction and the fit around the view.
    const NiCamera& light = *m_spLightCamera;
    key.AddPlacement(light.GetWorldPlacement());
    const NiViewFrustum& frustum = light.GetViewFrustum();
    for (float value : {frustum.m_fLeft, frustum.m_fRight, frustum.m_fTop, frustum.m_fBottom, frustum.m_fNear,
                        frustum.m_fFar})
        key.Add(value);
    key.Add(frustum.m_bOrtho);
    key.Add(light.GetLODAdjust());

    bool timed = false;
    const DrawEntry* entries = graphics.GetDrawEntries();
    // The count goes in ahead of the entries, so a longer or shorter list alters the key from its
    // start.
    key.Add(graphics.GetDrawCount());
    for (uint16 i = 0; i < graphics.GetDrawCount(); ++i)
        AddShadowObject(key, entries[i].m_pGraphicObject, timed);
    key.Add(graphics.GetTerrainObjectId());
    if (graphics.GetTerrainObjectId())
        AddShadowObject(key, graphics.GetGraphicObject(graphics.GetTerrainObjectId()), timed);
    // Batches changed since the last drawn pass are sorted again as they draw.
    uncertain = uncertain || ShaderBatch::s_bBatchesChanged;
    for (const ShaderBatch* batch : graphics.GetShaderBatches())
    {
        key.Add(batch);
        AddShadowShader(key, batch->m_iShader, timed);
        for (const ShaderBatchMember& member : batch->m_kMembers)
        {
            key.Add(member.m_ucState);
            key.Add(member.m_iLodLevel);
            key.Add(member.m_uiRenderKeyHash);
            AddShadowObject(key, member.m_pObject, timed);
        }
    }
    if (CExteriorAreaImpl::Exists())
        for (const NiRefPtr<NiAVObject>& piece : EXTERIORAREA()->GetPanoramas())
            AddShadowTree(key, piece);
    if (CFocusSystemImpl::Exists())
    {
        const CFocusSystemImpl& focus = *FOCUSSYSTEM();
        key.Add(focus.m_bShowArrow);
        if (focus.m_bShowArrow)
            AddShadowObject(key, focus.m_spArrow, timed);
        uncertain = uncertain || focus.m_bAreaVisualisation || (focus.m_spGroundOverlay && graphics.m_bDebugView);
    }
    // Decals and name plates are laid out as they draw; a pass with any is drawn every frame.
    if (const IndicationSystem* indications = graphics.m_pIndicationSystem.get())
    {
        for (const NiRefPtr<ProjectedLayer>& decal : indications->m_kDecals)
            uncertain = uncertain || (decal && decal->m_bHasTexture);
        for (const auto& [id, name] : indications->m_NameEntries)
            uncertain = uncertain || (name && name->m_bUsed && name->m_spTexture);
    }
    // Time moves on from frame to frame, so adding it without a shader that reads it would make
    // the stored map useless.
    if (timed)
    {
        key.Add(GraphicSystemImpl::GetGameTime());
        key.Add(PlantSystemImpl::Exists() ? PLANTSYSTEM()->m_fWindStrength : 0.0f);
    }
    return key.Get();
}

// Fits the light, then either keeps the last map or draws and blurs a new one. Each early return
// before the draw mode is changed leaves the old map and matrix untouched.
void ShadowMapping::UpdateShadowMap()
{
    if (!m_bEnabled || !m_bInitialized || m_bDeviceLost)
        return;
    NiDX9Renderer* renderer = ShadowRenderer();
    if (!renderer || !m_pShadowTarget)
        return;
    NiCamera* master = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    GameObjectPtr object;
    if (master && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &object);
    if (!master || !object)
        return;
    GraphicSystemImpl& graphics = *GRAPHICSYSTEM();

    // Only the part of the view with visible objects is fitted.
    const NiViewFrustum saved = master->GetViewFrustum();
    NiViewFrustum narrowed = saved;
    // With visible objects between depths 200 and 600, a near plane of 1 and a far plane of 20000,
    // the fit runs from 200 to 600, which is under 1000 deep, so far becomes 1200.
    narrowed.m_fFar = std::min(saved.m_fFar, graphics.m_afVisibleDepthRange[1]);
    narrowed.m_fNear = std::max({1.0f, saved.m_fNear, graphics.m_afVisibleDepthRange[0]});
    if (narrowed.m_fFar - narrowed.m_fNear < 1000.0f)
        narrowed.m_fFar = narrowed.m_fNear + 1000.0f;
    // Keeps the far plane at no more than 10000 times the near one: near 1 with far 20000 is
    // raised to 2.
    narrowed.m_fNear = std::max({narrowed.m_fNear, narrowed.m_fFar / 10000.0f, 0.1f});
    // The player's camera carries the narrowed frustum just for the fit and the frame update, and
    // gets the saved one back right after.
    master->SetViewFrustum(narrowed);
    FitLightCamera(master, object.Get());

    // Sky flag and draw mode are shared with the normal pass, so each way out from here on has to
    // restore both.
    const bool skyDisabled = graphics.m_bSkyDisabled;
    graphics.m_bSkyDisabled = true;
    graphics.SetDrawMode(GraphicSystemImpl::kRenderShadowMap);
    // Fills the draw entries and placements for the light's view, which SceneKey then hashes; it
    // has to run even if the map turns out to be reusable.
    graphics.UpdateFrame(m_spLightCamera, GraphicSystemImpl::GetGameTime(), master);
    master->SetViewFrustum(saved);
    // Done before the key is taken, so that hashing and drawing see the same light frustum.
    graphics.FitCameraDepthRange(m_spLightCamera);

    // The last map stands while nothing it shows has changed.
    bool uncertain = false;
    const uint64 key = SceneKey(uncertain);
    if (m_bMapValid && !uncertain && key == m_uiSceneKey)
    {
        graphics.m_bSkyDisabled = skyDisabled;
        graphics.SetDrawMode(GraphicSystemImpl::kRenderNormal);
        return;
    }
    // Cleared before the target is touched, so a failure below makes the next call draw again
    // instead of trusting the old key.
    m_bMapValid = false;
    if (!renderer->BeginRenderTarget(m_pShadowTarget.get()))
    {
        graphics.m_bSkyDisabled = skyDisabled;
        graphics.SetDrawMode(GraphicSystemImpl::kRenderNormal);
        return;
    }
    // The same white as in BlurShadowMap, which clears the part of the map it does not filter.
    renderer->SetClearColorA(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    const uint32 drawsBefore = renderer->GetGeometryDrawCount();
    NiDX9Renderer::DrawnBounds casters;
    renderer->SetDrawnBounds(&casters);
    graphics.Draw(m_spLightCamera, nullptr, nullptr);
    // casters is a local variable, so the renderer must let go of it before this method returns.
    renderer->SetDrawnBounds(nullptr);
    const uint32 draws = renderer->GetGeometryDrawCount() - drawsBefore;
    const bool castersDrawn = draws != 0;
    // Read while the renderer still holds the light's matrices, before the target is switched
    // back.
    MultiplyRowMajor(renderer->GetViewMatrix(), renderer->GetProjectionMatrix(), m_afLightViewProj);
    renderer->EndScene();
    renderer->FinishRenderTarget();
    renderer->BeginRenderTarget(nullptr);
    m_bHasLightCamera = true;
    m_fLightNear = m_spLightCamera->GetViewFrustum().m_fNear;
    m_bMapValid = true;
    m_uiSceneKey = key;

    graphics.m_bSkyDisabled = skyDisabled;
    graphics.SetDrawMode(GraphicSystemImpl::kRenderNormal);
    // Without a caster the map is its clear colour everywhere, which the (normalised) blur
    // gives back unchanged: the full-map filter passes are skipped.
    if (!castersDrawn || !FindBlurRegion(casters.spheres, casters.unbounded || casters.spheres.size() != draws))
        return;
    for (uint16 round = 0; round < m_usBlurPasses; ++round)
        BlurShadowMap();
}

// Builds an orthographic box along the light around the part of the view that can receive shadows.
// Unless the master light is directional, the light camera keeps its last placement.
void ShadowMapping::FitLightCamera(NiCamera* view, GameObject* /*cameraObject*/)
{
    if (!view || !m_spLightCamera || !LightSystemImpl::Exists() ||
        LIGHTSYSTEM()->m_eMasterType != LightSystemImpl::MASTER_DIRECTIONAL)
        return;
    const NiPoint3 L = ShadowNormalised(LIGHTSYSTEM()->m_kMasterDirection);
    const NiPoint3& D = view->GetWorldDirection();
    const NiPoint3& U = view->GetWorldUpVector();
    const NiPoint3& R = view->GetWorldRightVector();
    const NiPoint3& P = view->GetWorldLocation();
    const NiViewFrustum& f = view->GetViewFrustum();

    // A becomes the light camera's up axis and B its sideways axis, both square to the light. For
    // light straight down, L = (0, 0, -1), and a view along (1, 0, 0), A is (0, 1, 0) and B is (1,
    // 0, 0), so the view's length runs across the map.
    NiPoint3 A = ShadowNormalised((-L).Cross(D));
    if (A.z < 0.0f)
        A = -A;
    const NiPoint3 B = ShadowNormalised(A.Cross(-L));
    // With near 200, far 5000 and a maximum distance of 3000, the fit ends at 3200.
    const float farDistance = std::min(f.m_fFar, f.m_fNear + m_fMaxDistance);

    // The view frustum's corners up to the shortened far distance.
    NiPoint3 corners[8];
    const float sides[4][2] = {{f.m_fLeft, f.m_fTop}, {f.m_fRight, f.m_fTop}, {f.m_fRight, f.m_fBottom},
                               {f.m_fLeft, f.m_fBottom}};
    for (int k = 0; k < 4; ++k)
    {
        // The frustum sides are slopes at distance 1, so p is a ray through a corner; dividing by
        // its share along D puts the corner exactly on the near or far plane.
        const NiPoint3 p = D + R * sides[k][0] + U * sides[k][1];
        const float along = p.Dot(D);
        corners[k] = P + p * (f.m_fNear / along);
        corners[4 + k] = P + p * (farDistance / along);
    }
    // Far corners below the lowest ground come back along their ray onto it.
    const float H = TerrainImpl::Exists() ? TERRAINIMPL()->m_fMinHeight : -5000.0f;
    for (int k = 4; k < 8; ++k)
    {
        NiPoint3& q = corners[k];
        if (q.z >= H)
            continue;
        // The share of the ray to take back. With the camera at height 100, a corner at -300 and
        // the ground at -100, s is 200 / 400 = 0.5, so the corner moves halfway to the camera. A
        // smaller box gives finer shadows.
        const float s = (q.z - H) / (q.z - P.z);
        q.x -= (q.x - P.x) * s;
        q.y -= (q.y - P.y) * s;
        q.z = H;
    }
    NiPoint3 low = corners[0], high = corners[0];
    for (const NiPoint3& q : corners)
    {
        low = NiPoint3(std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z));
        high = NiPoint3(std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z));
    }
    // Merely an origin for measuring; the sides found below need not be symmetric about it.
    NiPoint3 C = (low + high) * 0.5f;
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f, nearest = 1e30f, farthest = -1e30f;
    for (const NiPoint3& q : corners)
    {
        const NiPoint3 d = q - C;
        left = std::min(left, d.Dot(B));
        right = std::max(right, d.Dot(B));
        bottom = std::min(bottom, d.Dot(A));
        top = std::max(top, d.Dot(A));
        nearest = std::min(nearest, d.Dot(L));
        farthest = std::max(farthest, d.Dot(L));
    }
    // Casters up to 3000 units towards the light throw shadows into the view.
    nearest -= 3000.0f;
    if (nearest < 1.0f)
    {
        // A camera's near plane must lie in front of it, so the camera backs off towards the
        // light. Depths from -700 to 700 become -3700 to 700; delta is 3701, giving 1 to 4401. L
        // is square to A and B, so the sides stay right.
        const float delta = 1.0f - nearest;
        farthest += delta;
        nearest = 1.0f;
        C -= L * delta;
    }
    NiCamera& light = *m_spLightCamera;
    light.SetTranslate(C);
    // Brings the world position up to date before the camera is turned towards a point given in
    // world space.
    light.Update(0.0f);
    // Only the direction of the point matters, not the 100 units.
    light.LookAtWorldPoint(C + L * 100.0f, A);
    const float nearDistance = std::max({nearest, farthest / 10000.0f, 0.1f});
    light.SetViewFrustum(NiViewFrustum(left, right, top, bottom, nearDistance, farthest, true));
    light.SetLODAdjust(1.0f);
    light.Update(0.0f);
}

// Works out the pixel rectangle the filters have to cover, from the casters' spheres and the light
// matrix. False means no caster touches the map and the blur can be left out; true with the region
// still at zero means no smaller rectangle could be found.
bool ShadowMapping::FindBlurRegion(const std::vector<NiBoundSphere>& casters, bool unbounded)
{
    std::fill(std::begin(m_auiBlurRegion), std::end(m_auiBlurRegion), 0u);
    const float* m = m_afLightViewProj;
    // Only an orthographic light maps a sphere to a circle of one size wherever it is.
    if (unbounded || m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f)
        return true;
    // The length of a matrix column is the most that one world unit can span on that clip axis. A
    // light box 4000 wide gives 0.0005, so a sphere of radius 100, grown to 110, reaches 0.055 to
    // either side.
    const float scaleX = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
    const float scaleY = std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]);
    float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};
    for (const NiBoundSphere& sphere : casters)
    {
        const NiPoint3& c = sphere.m_kCenter;
        // A skinned caster's limbs may reach a little past the bound of its pose.
        const float radius = sphere.m_fRadius * 1.1f;
        const float x = c.x * m[0] + c.y * m[4] + c.z * m[8] + m[12];
        const float y = c.x * m[1] + c.y * m[5] + c.z * m[9] + m[13];
        low[0] = std::min(low[0], x - radius * scaleX);
        high[0] = std::max(high[0], x + radius * scaleX);
        low[1] = std::min(low[1], y - radius * scaleY);
        high[1] = std::max(high[1], y + radius * scaleY);
    }
    // One sum tests the four bounds: an infinite one makes it infinite, and two of opposite sign
    // make it NaN.
    if (!std::isfinite(low[0] + low[1] + high[0] + high[1]))
        return true;
    // Clip space to pixels (y runs down the map), grown by what the filters read around a
    // pixel over all their rounds.
    const float size = float(m_uiMapSize);
    const uint16 taps = m_pFilterH ? m_pFilterH->m_usTaps : BlurPass::kMaxTaps;
    // Each round spreads a pixel by half the taps, and two pixels are added for rounding. Two
    // rounds of 9 taps give 2 * 4 + 2 = 10 pixels.
    const float reach = float(m_usBlurPasses * (taps / 2) + 2);
    const auto pixel = [&](float clip, bool down) {
        // On a map of 1024 pixels, clip 0.5 lands on 768 across but on 256 down.
        const float p = (down ? 1.0f - clip : clip + 1.0f) * 0.5f * size;
        return std::clamp(p, 0.0f, size);
    };
    const float left = pixel(low[0], false), right = pixel(high[0], false);
    const float top = pixel(high[1], true), bottom = pixel(low[1], true);
    // Also catches an empty list: the untouched start values clamp to left = size and right = 0.
    if (left >= right || top >= bottom)
        return false;
    // Rounded outwards and held within the map, so partly covered pixels are filtered too.
    m_auiBlurRegion[0] = uint32(std::max(std::floor(left - reach), 0.0f));
    m_auiBlurRegion[1] = uint32(std::max(std::floor(top - reach), 0.0f));
    m_auiBlurRegion[2] = uint32(std::min(std::ceil(right + reach), size));
    m_auiBlurRegion[3] = uint32(std::min(std::ceil(bottom + reach), size));
    return true;
}

void ShadowMapping::BlurShadowMap()
{
    struct Step
    {
        BlurPass* pass;
        NiDX9TextureRenderTarget* target;
        NiTexture* source;
    };
    // The horizontal step reads the shadow map and writes the blur map, the vertical one goes
    // back. No step reads the texture it writes, and the result ends up in m_spShadowTexture.
    const Step steps[2] = {{m_pFilterH.get(), m_pBlurTarget.get(), m_spShadowTexture},
                           {m_pFilterV.get(), m_pShadowTarget.get(), m_spBlurTexture}};
    if (NiDX9Renderer* renderer = ShadowRenderer())
        renderer->SetClearColorA(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    for (const Step& step : steps)
    {
        if (!step.pass)
            continue;
        // Set anew on each run, because a device reset replaces the targets.
        step.pass->m_pkRenderTarget = step.target;
        step.pass->m_spRenderedTexture = nullptr;
        // Beyond the region both targets are cleared to the map's clear colour, which is what
        // the filters would make of it there.
        step.pass->m_kRegion = {m_auiBlurRegion[0], m_auiBlurRegion[1], m_auiBlurRegion[2], m_auiBlurRegion[3]};
        step.pass->Resize();
        step.pass->SetTexture(step.source, false, 0, 0);
        CopyCameraSettings(m_spLightCamera, *step.pass);
        RunScreenPass(*step.pass);
    }
}

// Called with lost set before the device is reset and without it afterwards. Direct3D 9 refuses a
// reset while render targets still exist, so the first call has to let go of them.
bool ShadowMapping::OnDeviceReset(bool lost)
{
    NiDX9Renderer* renderer = ShadowRenderer();
    // The reset textures hold nothing.
    m_bMapValid = false;
    if (lost)
    {
        m_bDeviceLost = true;
        if (renderer)
        {
            // Purged but not dropped: the wrappers stay, and CreateMap puts the new textures into
            // them.
            renderer->PurgeTexture(m_spShadowTexture);
            renderer->PurgeTexture(m_spBlurTexture);
        }
        m_pShadowTarget.reset();
        m_pBlurTarget.reset();
        // The filters point at the targets just deleted.
        for (BlurPass* pass : {m_pFilterH.get(), m_pFilterV.get()})
            if (pass)
                pass->m_pkRenderTarget = nullptr;
        return renderer != nullptr;
    }
    if (!m_bInitialized)
        return true;
    // On failure m_bDeviceLost stays set, so UpdateShadowMap keeps doing nothing until a later
    // call succeeds.
    if (!renderer || !CreateMap(m_spShadowTexture, m_pShadowTarget) || !CreateMap(m_spBlurTexture, m_pBlurTarget))
        return false;
    m_bDeviceLost = false;
    return true;
}

bool ShadowMapping::IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    // Without a walker camera there is no view to test against, and no triangle is culled.
    return m_spWalkerCamera && IsOutsideSidePlane(a, b, c);
}

// Turns the corners by a row-major 3x3 rotation and widens a box in those axes, maxima in the
// first three values and minima in the last three. The box only grows here, so a new one has to be
// started with low maxima and high minima.
void ShadowMapping::AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    for (const NiPoint3* p : {&a, &b, &c})
    {
        const float* m = m_afTriangleRotation;
        const float q[3] = {m[0] * p->x + m[1] * p->y + m[2] * p->z, m[3] * p->x + m[4] * p->y + m[5] * p->z,
                            m[6] * p->x + m[7] * p->y + m[8] * p->z};
        for (int i = 0; i < 3; ++i)
        {
            m_afTriangleBox[i] = std::max(m_afTriangleBox[i], q[i]);
            m_afTriangleBox[3 + i] = std::min(m_afTriangleBox[3 + i], q[i]);
        }
    }
    ++s_uiShadowTriangles;
}
