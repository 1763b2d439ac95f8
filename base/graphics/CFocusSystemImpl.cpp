#include "base/graphics/CFocusSystemImpl.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/ProjectedLayer.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "base/graphics/TerrainCellLayer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiVertexColorProperty.h"

namespace
{
// The smallest overlay reach, so that small objects get a readable mark.
constexpr float kOverlayMinimum = 75.0f;

ErrorLog* FocusLog(int32 line)
{
    return ErrorAt(u"FocusSystem", line);
}

void ForEachFocusGeometry(NiAVObject* node, void (*visit)(NiGeometry& geometry, void* context), void* context)
{
    if (!node)
        return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(node))
    {
        visit(*geometry, context);
        return;
    }
    if (auto* parent = NiDynamicCast<NiNode>(node))
        for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
            ForEachFocusGeometry(parent->GetAt(i), visit, context);
}

int32 FocusShadowMapShader(int32 shader)
{
    return ShadowMapVariant(static_cast<EShader>(shader));
}

int32 FocusHighlightShader(int32 shader)
{
    return HighlightVariant(static_cast<EShader>(shader));
}

void SetSelectionColor(const NiColor& colour)
{
    const float value[3] = {colour.r, colour.g, colour.b};
    GraphicSystemImpl::SetGlobalConstant("SelectionColor", sizeof value, value);
}

bool FindFocusObject(uint32 id, GameObjectPtr& out)
{
    return id != 0 && GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, &out) && out;
}

// The graphic object of a game object, when the graphics system has one that is loaded.
GraphicObject* ReadyGraphicOf(GraphicSystemImpl* system, uint32 id)
{
    if (id == 0 || !system)
        return nullptr;
    GraphicObject* graphic = system->GetGraphicObject(id);
    return graphic && graphic->IsLoaded() ? graphic : nullptr;
}
} // namespace

CFocusSystemImpl::CFocusSystemImpl() = default;

CFocusSystemImpl::~CFocusSystemImpl()
{
    Shutdown();
}

bool CFocusSystemImpl::Initialize()
{
    if (!InitializeFocusArrow())
    {
        FocusLog(__LINE__)->Error(u"CFocusSystemImpl: InitializeFocusArrow() failed!");
        return false;
    }
    if (!ReadIniData())
    {
        FocusLog(__LINE__)->Error(u"CFocusSystemImpl: ReadIniData() failed!");
        return false;
    }
    MakeGroundGeometry(m_usSubdivision);
    const uint8 solid = 0;
    GraphicSystemImpl::SetGlobalConstant("ColorSolid", sizeof solid, &solid);
    return true;
}

bool CFocusSystemImpl::InitializeFocusArrow()
{
    GraphicSystemImpl* system = GetGraphicSystem();
    m_spArrow = system ? system->CreateGraphicObject(true, false, u"arrow", u".") : nullptr;
    if (!m_spArrow)
        return false;
    if (!m_spArrow->Load(u""))
    {
        m_spArrow = nullptr;
        return false;
    }
    if (auto* root = NiDynamicCast<NiNode>(m_spArrow->m_spRoot.Get()))
        LIGHTSYSTEM()->AttachNodeToLights(root);
    m_bShowArrow = false;
    // Blended, lit by its material alone.
    ForEachFocusGeometry(
        m_spArrow->m_spRoot,
        [](NiGeometry& geometry, void*) {
            geometry.RemoveProperty(NiProperty::ALPHA);
            geometry.RemoveProperty(NiProperty::VERTEX_COLOR);
            auto* alpha = new NiAlphaProperty;
            alpha->SetFlags(0xED);
            geometry.AddProperty(alpha);
            auto* colours = new NiVertexColorProperty;
            colours->SetSourceMode(0);
            colours->SetLightingMode(1);
            geometry.AddProperty(colours);
        },
        nullptr);
    SetArrowColor(0.0f, 1.0f, 1.0f, 0.6f);
    if (m_spArrow->m_spRoot)
        m_spArrow->m_spRoot->RefreshProperties();
    return true;
}

void CFocusSystemImpl::SetArrowColor(float r, float g, float b, float a)
{
    if (!m_spArrow)
        return;
    const float colour[4] = {r, g, b, a};
    ForEachFocusGeometry(
        m_spArrow->m_spRoot,
        [](NiGeometry& geometry, void* context) {
            auto* material = static_cast<NiMaterialProperty*>(geometry.GetProperty(NiProperty::MATERIAL));
            if (!material)
                return;
            const float* c = static_cast<const float*>(context);
            material->SetAmbientColor(NiColor(c[0], c[1], c[2]));
            material->SetDiffuseColor(NiColor(c[0], c[1], c[2]));
            material->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
            material->SetAlpha(c[3]);
            material->IncrementRevisionID();
        },
        const_cast<float*>(colour));
}

bool CFocusSystemImpl::ReadIniData()
{
    if (!Config::Exists(u"focus", u"."))
        return false;
    Config config(u"focus", u".");
    // Each value in turn; those read before a missing one keep their new values.
    const struct
    {
        const char* key;
        float* value;
    } floats[] = {{"objectsperlength", &m_fObjectsPerLength},
                  {"speedfactor", &m_fSpeedFactor},
                  {"heightoffset", &m_fHeightOffset}};
    for (const auto& entry : floats)
    {
        if (!config.HasValue<float>(entry.key))
            return false;
        *entry.value = config.GetValue<float>(entry.key, nullptr, *entry.value);
    }
    const auto readColour = [&config](const char* key, NiColor& colour) {
        const NiPoint3 value =
            config.GetValue<NiPoint3>(key, nullptr, NiPoint3(colour.r, colour.g, colour.b));
        colour = NiColor(value.x, value.y, value.z);
    };
    if (config.HasValue<NiPoint3>("selectioncolor"))
    {
        readColour("selectioncolor", m_kSelectionColor);
        m_kHighlightColor = m_kSelectionColor;
    }
    if (config.HasValue<NiPoint3>("highlightcolor"))
        readColour("highlightcolor", m_kHighlightColor);
    return true;
}

void CFocusSystemImpl::Shutdown()
{
    DeleteCircles();
    m_bAreaVisualisation = false;
    m_spArrow = nullptr;
    m_spGroundOverlay = nullptr;
    // At teardown the graphics system may be gone already; it is not made anew for this.
    GraphicSystemImpl* system = GetGraphicSystem();
    for (Marker& marker : m_kMarkers)
    {
        marker.m_spGameObject = nullptr;
        if (system)
            system->ReleaseGraphicObject(marker.m_pGraphicObject);
    }
    m_kMarkers.clear();
    m_spGroundNode = nullptr;
    m_pGraphicSystem = nullptr;
}

GraphicSystemImpl* CFocusSystemImpl::GetGraphicSystem() const
{
    if (m_pGraphicSystem)
        return m_pGraphicSystem;
    return GraphicSystemImpl::Exists() ? GRAPHICSYSTEM() : nullptr;
}

void CFocusSystemImpl::DeleteCircles()
{
    delete m_pOwnInfluence;
    delete m_pOtherInfluence;
    m_pOwnInfluence = m_pOtherInfluence = nullptr;
}

void CFocusSystemImpl::MakeGroundGeometry(uint16 tiles)
{
    const int32 area = int32(tiles) * int32(tiles);
    m_spGroundOverlay = new ProjectedLayer(area * kOverlayTriangles);
    DeleteCircles();
    m_pOtherInfluence = new TerrainCellLayer(area * kCircleTriangles);
    m_pOwnInfluence = new TerrainCellLayer(area * kCircleTriangles);
    m_pOtherInfluence->SetColor(0.0f, 1.0f, 0.0f);
    SetGroundNode(m_spGroundNode);
}

void CFocusSystemImpl::SetSubdivision(uint16 subdivision)
{
    m_usSubdivision = subdivision;
    ResizeGroundGeometry(subdivision);
}

void CFocusSystemImpl::ResizeGroundGeometry(uint16 tiles)
{
    if (!m_spGroundOverlay)
        return;
    MakeGroundGeometry(tiles);
}

void CFocusSystemImpl::SetGroundNode(NiAVObject* node)
{
    m_spGroundNode = node;
    if (m_spGroundOverlay)
        m_spGroundOverlay->SetSceneRoot(node);
    for (TerrainCellLayer* circles : {m_pOwnInfluence, m_pOtherInfluence})
        if (circles)
            circles->SetSceneRoot(node);
}

void CFocusSystemImpl::FitOverlay(const NiPoint3& centre, float dx, float dy)
{
    ProjectedLayer& overlay = *m_spGroundOverlay;
    if (m_bTextureVariantQ)
    {
        overlay.m_fTextureScaleU = 0.5f / dx;
        overlay.m_fTextureScaleV = 0.5f / dy;
        overlay.m_fRadius = std::sqrt(dx * dx + dy * dy);
    }
    else
    {
        const float m = std::max({dx, dy, kOverlayMinimum});
        overlay.m_fTextureScaleU = overlay.m_fTextureScaleV = 0.5f / m;
        overlay.m_fRadius = m;
    }
    overlay.m_kCentre = centre;
    overlay.m_bDirty = true;
}

void CFocusSystemImpl::Update(float frameTime)
{
    if (m_bShowArrow && m_spArrow)
        m_spArrow->Update(frameTime, nullptr);
    if (!m_spGroundOverlay)
        return;
    GameObjectPtr object;
    if (FindFocusObject(m_uiFocusId, object))
    {
        NiPoint3 centre;
        if (const NiPoint3* translation = FindSetUpVariable<NiPoint3>(*object, TRANSLATION))
            centre = *translation;
        if (const float* deepness = FindSetUpVariable<float>(*object, DEEPNESS))
            centre.z += *deepness;
        NiPoint3 dimension;
        if (const NiPoint3* d = FindSetUpVariable<NiPoint3>(*object, DIMENSION))
            dimension = *d;
        FitOverlay(centre, dimension.x, dimension.y);
        const NiPoint3* rotation = FindSetUpVariable<NiPoint3>(*object, ROTATION);
        m_spGroundOverlay->SetRotation(rotation ? *rotation : NiPoint3());
    }
    else
    {
        // Without a selection the overlay covers the terrain.
        const float half = TerrainImpl::Exists() ? TERRAINIMPL()->GetWorldSize() * 0.5f : 0.0f;
        FitOverlay(NiPoint3(half, half, 0.0f), half, half);
        m_spGroundOverlay->SetRotation(NiPoint3());
    }
    m_spGroundOverlay->m_bTextureChanged = false;
}

void CFocusSystemImpl::UpdateArrow(float time)
{
    GameObjectPtr object;
    if (!m_spArrow || !FindFocusObject(m_uiFocusId, object))
        return;
    const NiPoint3* translation = FindSetUpVariable<NiPoint3>(*object, TRANSLATION);
    const NiPoint3* dimension = FindSetUpVariable<NiPoint3>(*object, DIMENSION);
    const NiPoint3 p = translation ? *translation : NiPoint3();
    const float dz = dimension ? dimension->z : 0.0f;
    const NiPoint3 position(p.x, p.y, p.z + (std::sin(5.0f * time) + 1.0f) * 0.33f * 100.0f + dz * 2.33f);
    if (position != m_spArrow->m_kPosition)
        m_spArrow->SetPosition(position, false);
    const NiPoint3 angles(0.0f, 0.0f, 2.0f * time);
    if (angles != m_spArrow->m_kAngles)
        m_spArrow->SetAngles(angles);
}

void CFocusSystemImpl::SetFocusTexture(const WString& name, bool variantQ)
{
    if (!m_spGroundOverlay)
        return;
    if (name.empty())
    {
        if (!m_wsFocusTexture.empty())
            GRAPHICDATA()->UnloadResource(m_wsTextureFolder, m_wsFocusTexture, true);
        m_wsFocusTexture.clear();
        m_spGroundOverlay->m_bHasTexture = false;
        return;
    }
    WString wanted = name;
    if (variantQ && !(wanted.size() >= 2 && wanted.compare(wanted.size() - 2, 2, u"_q") == 0))
        wanted += u"_q";
    if (wanted == m_wsFocusTexture)
        return;
    GraphicData* data = GRAPHICDATA();
    if (!data->IsLoaded(m_wsTextureFolder, wanted, true) && !data->LoadResource(m_wsTextureFolder, wanted, true))
    {
        // The name is kept only with its texture, so that a later call tries the load again.
        FocusLog(__LINE__)->DebugFormat(u"SetFocusTexture (#/#) failed", m_wsTextureFolder, wanted);
        return;
    }
    m_bTextureVariantQ = variantQ;
    m_wsFocusTexture = wanted;
    GraphicDataEntry* entry = data->FindTexture(m_wsTextureFolder, wanted);
    NiTexture* texture = entry ? entry->m_Texture.Get() : nullptr;
    if (texture)
        m_spGroundOverlay->SetTexture(texture);
    else
        m_spGroundOverlay->m_bHasTexture = false;
    m_spGroundOverlay->m_bTextureChanged = true;
}

void CFocusSystemImpl::ClearFocus()
{
    m_uiFocusId = 0;
    m_bShowArrow = false;
    SetFocusTexture(u"", true);
}

void CFocusSystemImpl::SetShadowMapMode(bool on)
{
    if (!m_bShowArrow || on == m_bArrowShadowMode)
        return;
    m_bArrowShadowMode = on;
    int32 (*variant)(int32) = on ? &FocusShadowMapShader : nullptr;
    if (m_spArrow)
        m_spArrow->ApplyShaderVariant(variant);
    for (const Marker& marker : m_kMarkers)
        if (marker.m_pGraphicObject)
            marker.m_pGraphicObject->ApplyShaderVariant(variant);
}

bool CFocusSystemImpl::IsReady() const
{
    if (m_spArrow && !m_spArrow->IsLoaded())
        return false;
    if (m_spGroundOverlay && !m_spGroundOverlay->IsReady())
        return false;
    for (const Marker& marker : m_kMarkers)
        if (marker.m_pGraphicObject && !marker.m_pGraphicObject->IsLoaded())
            return false;
    return true;
}

void CFocusSystemImpl::DrawOverlays(NiCamera* camera)
{
    const GraphicSystemImpl* system = GetGraphicSystem();
    const bool debugView = system && system->m_bDebugView;
    if (m_spGroundOverlay && debugView && !m_spGroundOverlay->m_bTextureChanged)
        m_spGroundOverlay->Draw(camera);
    if (!m_bAreaVisualisation)
        return;
    for (TerrainCellLayer* circles : {m_pOtherInfluence, m_pOwnInfluence})
        if (circles)
            circles->Draw(camera);
}

void CFocusSystemImpl::DrawArrow(NiCamera* camera)
{
    if (m_spArrow && m_bShowArrow)
        m_spArrow->Draw(camera);
}

void CFocusSystemImpl::DrawSelection(NiCamera* camera, bool selected)
{
    if (!camera)
        return;
    const uint32 id = selected ? m_uiFocusId : (m_uiHighlightId != m_uiFocusId ? m_uiHighlightId : 0);
    GameObjectPtr object;
    if (!FindFocusObject(id, object))
        return;
    const NiColor& colour = id == m_uiHighlightId ? m_kHighlightColor : m_kSelectionColor;

    // A named part of its parent's graphic: that subtree alone, in the highlight shader.
    if (const String* nodeName = FindSetUpVariable<String>(*object, SOURCENODENAME))
    {
        const uint32* parentId = FindSetUpVariable<uint32>(*object, PARENTID);
        GraphicObject* parent = ReadyGraphicOf(GetGraphicSystem(), parentId ? *parentId : 0);
        if (!parent || !parent->m_spRoot)
            return;
        NiAVObject* node = parent->m_spRoot->FindByName(nodeName->c_str());
        if (!node)
            return;
        NiShader* highlight = SHADERSYSTEM()->GetShader(FocusHighlightShader(parent->m_iShader));
        if (highlight)
            SetShaderRecursive(node, highlight);
        SetSelectionColor(colour);
        node->Cull(*camera);
        if (highlight)
            if (NiShader* own = SHADERSYSTEM()->GetShader(parent->m_iAppliedShader))
                SetShaderRecursive(node, own);
        return;
    }

    GraphicObject* graphic = ReadyGraphicOf(GetGraphicSystem(), id);
    if (!graphic)
        return;
    graphic->ApplyShaderVariant(&FocusHighlightShader);
    SetSelectionColor(colour);
    graphic->Draw(camera);
    graphic->ApplyShaderVariant(nullptr);
}

CFocusSystemImpl* FOCUSSYSTEM()
{
    return CFocusSystemImpl::Instance();
}
