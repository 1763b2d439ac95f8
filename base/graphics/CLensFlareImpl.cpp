#include "base/graphics/CLensFlareImpl.h"

#include <cmath>

#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"

namespace
{
struct FlareRow
{
    int32 texture;
    float scale;    // a: the local scale is |2a|
    float position; // t: 1 on the mirror point, 0 on the sun
};
constexpr FlareRow kFlares[CLensFlareImpl::kFlareCount] = {
    {0, 1.0f, 1.0f},    {1, 0.5f, 0.75f},  {2, 0.33f, 0.58f}, {1, 0.75f, 0.33f},
    {2, 0.5f, 0.25f},   {1, 0.25f, 0.125f}, {2, 0.25f, 0.05f},
};
constexpr int32 kFlareTextures = 3;
constexpr float kFlareDepth = 0.3f;
// Texture apply mode modulate.
constexpr uint32 kApplyModulate = 2;

NiNode* FlareScreenRoot()
{
    if (!GuiGraphicSystemImpl::Exists() || !GUIGRAPHICSYSTEM()->m_spScreenCamera)
        return nullptr;
    return GUIGRAPHICSYSTEM()->m_spScreenCamera->GetScreenRoot();
}

// The flare texture k as a modulating base map, or none when the graphic has no texture.
NiRefPtr<NiTexturingProperty> FlareTexturing(int32 k)
{
    const WString folder = u"environment";
    const WString name = WString(u"Flare") + static_cast<char16_t>(u'0' + k);
    GraphicData* data = GRAPHICDATA();
    if (!data->IsLoaded(folder, name, false) && !data->LoadResource(folder, name, false))
        ErrorAt(u"Source\\LensFlare", __LINE__)->ErrorFormat(u"load graphic data (#/#) failed", folder, name);
    GraphicDataEntry* entry = data->FindEntry(folder, name);
    if (!entry || !entry->m_Texture)
        return nullptr;
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    texturing->SetBaseMap(entry->m_Texture);
    texturing->SetApplyMode(kApplyModulate);
    return texturing;
}

NiRefPtr<NiScreenGeometry> MakeFlare()
{
    NiRefPtr<NiScreenGeometryData> data = new NiScreenGeometryData(false);
    auto* uv = new NiFloatPair[4]{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    data->AddRectangle(-0.1f, -0.1f, 0.2f, 0.2f, nullptr, uv, 1);
    data->Rebuild();
    NiRefPtr<NiScreenGeometry> flare = new NiScreenGeometry(data);
    flare->SetTranslate(NiPoint3(100.5f, 100.5f, kFlareDepth));
    return flare;
}
} // namespace

const char* const CLensFlareImpl::kUpdateHandler = "CLensFlareImpl::Update";

CLensFlareImpl::CLensFlareImpl() = default;

CLensFlareImpl::~CLensFlareImpl()
{
    Shutdown();
}

CLensFlareImpl* LENSFLARE()
{
    return CLensFlareImpl::Instance();
}

NiScreenGeometry* CLensFlareImpl::GetFlare(int32 index) const
{
    return index >= 0 && index < kFlareCount ? m_spFlares[index].Get() : nullptr;
}

bool CLensFlareImpl::Initialize()
{
    GraphicRegisterTimerCallback(
        kUpdateHandler,
        NewCallback<MethodCallback1Param<CLensFlareImpl, bool, const EventData&>>(this, &CLensFlareImpl::Update), 1);

    NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
    alpha->SetFlags(0x0001);
    alpha->SetTestRef(0);
    NiRefPtr<NiVertexColorProperty> vertexColours = new NiVertexColorProperty;
    vertexColours->SetSourceMode(NiVertexColorProperty::SOURCE_IGNORE);
    vertexColours->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    m_spMaterial = new NiMaterialProperty;
    m_spMaterial->SetEmittance(NiColor(0.5f, 0.5f, 0.5f));

    NiRefPtr<NiTexturingProperty> textures[kFlareTextures];
    for (int32 k = 0; k < kFlareTextures; ++k)
        textures[k] = FlareTexturing(k);

    NiNode* screen = FlareScreenRoot();
    for (int32 i = 0; i < kFlareCount; ++i)
    {
        NiRefPtr<NiScreenGeometry>& flare = m_spFlares[i];
        if (flare && screen)
            screen->DetachChild(flare);
        flare = MakeFlare();
        flare->Update(0.0f);
        if (NiTexturingProperty* texturing = textures[kFlares[i].texture])
            flare->AddProperty(texturing);
        flare->AddProperty(alpha);
        flare->AddProperty(vertexColours);
        flare->AddProperty(m_spMaterial);
        flare->RefreshProperties();
        flare->RefreshEffects();
        // Hidden until the first tick places them.
        flare->SetAppCulled(true);
        if (screen)
            GUIGRAPHICSYSTEM()->AttachToScreen(flare);
    }
    m_bInitialized = true;
    m_bVisible = true;
    m_bRegistered = true;
    return true;
}

void CLensFlareImpl::Shutdown()
{
    if (!m_bRegistered)
        return;
    GraphicUnregisterTimerCallback(kUpdateHandler);
    if (m_bInitialized)
    {
        // Off the screen too: the GUI would otherwise go on drawing them.
        NiNode* screen = FlareScreenRoot();
        for (NiRefPtr<NiScreenGeometry>& flare : m_spFlares)
        {
            if (flare && screen)
                screen->DetachChild(flare);
            flare = nullptr;
        }
    }
    m_spMaterial = nullptr;
    m_bInitialized = false;
    m_bVisible = false;
    // A second shutdown has nothing left to take down.
    m_bRegistered = false;
}

void CLensFlareImpl::SetEnabled(bool on)
{
    if (on == m_bInitialized)
        return;
    if (on)
        Initialize();
    else
        Shutdown();
}

void CLensFlareImpl::HideFlares()
{
    for (NiRefPtr<NiScreenGeometry>& flare : m_spFlares)
        if (flare)
            flare->SetAppCulled(true);
}

bool CLensFlareImpl::Update(const EventData& /*event*/)
{
    if (!m_bInitialized)
        return false;
    NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    if (!camera || !m_bVisible)
    {
        HideFlares();
        return false;
    }

    // The sun one unit from the camera, against the light's travel.
    NiPoint3 toSun = LIGHTSYSTEM()->m_kMasterDirection * -2.0f;
    const float length = toSun.Length();
    if (length > 0.0f)
        toSun = toSun * (1.0f / length);
    float sx = 0.0f;
    float sy = 0.0f;
    if (!camera->WorldPtToScreenPt(camera->GetWorldTranslate() + toSun, sx, sy))
    {
        HideFlares();
        return false;
    }
    NiRenderer* renderer = camera->GetRenderer() ? camera->GetRenderer() : NiRenderer::GetRenderer();
    const float w = renderer ? static_cast<float>(renderer->GetTargetWidth()) : 0.0f;
    const float h = renderer ? static_cast<float>(renderer->GetTargetHeight()) : 0.0f;
    const float cx = w / 2.0f;
    const float cy = h / 2.0f;
    const float r = std::sqrt(cx * cx + cy * cy);
    const float px = (w - 1.0f) * (1.0f - sx);
    const float py = (h - 1.0f) * sy;
    const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
    // A target without pixels has no centre to brighten towards.
    const float intensity = r > 0.0f ? (r - d) / r : 0.0f;
    if (!(intensity > 0.0f))
    {
        HideFlares();
        return false;
    }

    const float mx = 2.0f * cx - px;
    const float my = 2.0f * cy - py;
    m_spMaterial->SetEmittance(NiColor(intensity, intensity, intensity));
    m_spMaterial->IncrementRevisionID();
    for (int32 i = 0; i < kFlareCount; ++i)
    {
        NiScreenGeometry* flare = m_spFlares[i];
        if (!flare)
            continue;
        const float t = kFlares[i].position;
        flare->SetScale(std::fabs(2.0f * kFlares[i].scale));
        flare->SetAppCulled(false);
        flare->SetTranslate(NiPoint3(t * mx + (1.0f - t) * px, t * my + (1.0f - t) * py, kFlareDepth));
        flare->Update(0.0f);
    }
    return false;
}
