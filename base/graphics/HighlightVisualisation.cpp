/*
 * Marks the focused and the hovered object by filtering their silhouettes between two textures of
 * equal size. Initialize reads the settings, then makes the textures, the screen quad and the
 * filter passes that DrawMasks and Composite rely on. DrawMasks clears m_bDrawn, renders the
 * silhouettes through DrawObjectMask and lets RunFilter carry the picture from the mask texture to
 * the outline texture. Composite then puts the outline texture on the quad and draws it, but only
 * if m_bDrawn was set by the DrawMasks before it. After Release both return early, because their
 * textures are null.
 */
#include "base/graphics/HighlightVisualisation.h"

#include <algorithm>
#include <bit>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/BlurPass.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DifferencePass.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NiD3DShaderFactory.h"

namespace
{
// The edge filter along x of the data's shaders.
constexpr const char* kEdgeXShader = "HighlightEdgeX";

// The next power of two; 0 stays 0 (no texture can be made of it).
uint32 HighlightPowerOfTwo(uint32 value)
{
    // Above 0x80000000 the next power does not fit in 32 bits and std::bit_ceil would be
    // undefined, so such a value becomes 0 too. 1080 gives 2048, and 1024 stays 1024.
    return value == 0 || value > 0x80000000u ? 0 : std::bit_ceil(value);
}

void SetHighlightColor(const char* name, const NiColor& colour)
{
    const float value[3] = {colour.r, colour.g, colour.b};
    GraphicSystemImpl::SetGlobalConstant(name, sizeof value, value);
}

void SetColorSolid(uint8 on)
{
    GraphicSystemImpl::SetGlobalConstant("ColorSolid", sizeof on, &on);
}

// The outline shader of a base shader; the base itself where it has none.
int32 HighlightVariantOf(int32 shader)
{
    // The fallback keeps the result usable as a shader number, so callers need no case of their
    // own for a shader without an outline variant.
    const EShader variant = HighlightVariant(static_cast<EShader>(shader));
    return variant != kShaderNone ? variant : shader;
}

// Every switchable part of the graphic culled, or (asGrouped) culled as its group's hide
// counter says.
void ShowSwitchableParts(GraphicObject& graphic, bool asGrouped)
{
    // Calls come in pairs around a draw: false hides every part, true brings back the state that
    // the hide counters describe. The counters themselves are not touched, which is what makes the
    // second call able to restore.
    for (auto& [number, group] : graphic.m_kGroups)
        if (group.m_pGeometry)
            group.m_pGeometry->SetAppCulled(!asGrouped || group.m_ucHideCount != 0);
}

GraphicObject* VisibleGraphicOf(uint32 id)
{
    // A graphic beyond its hide distance counts as absent, so it gets no silhouette and neither
    // does a part that belongs to it.
    GraphicObject* graphic = GraphicSystemImpl::Exists() ? GRAPHICSYSTEM()->GetGraphicObject(id) : nullptr;
    return graphic && !graphic->IsBeyondHideDistance() ? graphic : nullptr;
}
} // namespace

HighlightVisualisation* HIGHLIGHTVISUALISATION()
{
    return HighlightVisualisation::Instance();
}

HighlightVisualisation::HighlightVisualisation() = default;

HighlightVisualisation::~HighlightVisualisation()
{
    Release();
}

void HighlightVisualisation::GetMaskSize(uint32 width, uint32 height, bool fullSize, uint32& maskWidth,
                                         uint32& maskHeight)
{
    // The halving comes before the rounding. A 1920 x 1080 back buffer gives 2048 x 2048 at full
    // size, and by way of 960 x 540 it gives 1024 x 1024 at half size.
    maskWidth = HighlightPowerOfTwo(fullSize ? width : width / 2);
    maskHeight = HighlightPowerOfTwo(fullSize ? height : height / 2);
}

bool HighlightVisualisation::ReadSettings()
{
    // Without the data object nothing is read and the answer is false, which also makes Initialize
    // fail before it creates anything.
    if (!Config::Exists(u"focus", u"."))
        return false;
    Config config(u"focus", u".");
    if (!config.Load())
        return false;
    const auto readColour = [&config](const char* key, NiColor& colour) {
        bool found = false;
        // The colour held so far goes in as the default; the found flag is what tells the caller
        // whether the key could be read.
        const NiPoint3 value = config.GetValue<NiPoint3>(key, &found, NiPoint3(colour.r, colour.g, colour.b));
        colour = NiColor(value.x, value.y, value.z);
        return found;
    };
    // The selection colour stands for both until a highlight colour of its own is given.
    if (config.HasValue<NiPoint3>("selectioncolor"))
    {
        if (!readColour("selectioncolor", m_kSelectionColor))
            return false;
        m_kHighlightColor = m_kSelectionColor;
    }
    if (config.HasValue<NiPoint3>("highlightcolor") && !readColour("highlightcolor", m_kHighlightColor))
        return false;
    // From here on a missing key is no error: no found flag is asked for, and the current member
    // value is passed as the default.
    m_bFullSizeBuffer = config.GetValue<bool>("fullsizebuffer", nullptr, m_bFullSizeBuffer);
    m_bBlurOutline = config.GetValue<bool>("bluroutline", nullptr, m_bBlurOutline);
    m_fOutlineSize = config.GetValue<float>("outlinesize", nullptr, m_fOutlineSize);
    const uint16 kernel = config.GetValue<uint16>("outlinekernel", nullptr, m_usOutlineKernel);
    // Keeps the tap count of the edge passes between 3 and 13: a configured 1 becomes 3, 20
    // becomes 13, and 7 stays 7.
    m_usOutlineKernel = std::clamp<uint16>(kernel, 3, 13);
    return true;
}

bool HighlightVisualisation::Initialize()
{
    if (!ReadSettings())
        return false;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer)
        return false;
    const uint32 width = renderer->GetWidth();
    const uint32 height = renderer->GetHeight();
    uint32 maskWidth = 0;
    uint32 maskHeight = 0;
    GetMaskSize(width, height, m_bFullSizeBuffer, maskWidth, maskHeight);
    for (NiRefPtr<NiRenderedTexture>* texture : {&m_spMaskTexture, &m_spOutlineTexture})
    {
        // Textures that exist are kept when Initialize runs again, so a changed size takes effect
        // only after Release.
        if (!*texture)
            *texture = NiRenderedTexture::Create(maskWidth, maskHeight, renderer);
        if (!*texture)
            return false;
    }
    if (!m_spCamera)
        m_spCamera = new NiScreenSpaceCamera();
    m_spCamera->SetRenderer(renderer);

    // The quad has the size of the back buffer, not of the mask, because it is drawn over the
    // whole frame.
    m_spQuad = CreateScreenQuad(width, height);
    if (NiShader* shader = CShaderSystem::Exists() ? SHADERSYSTEM()->GetShader(kShaderHighlight_PostFX) : nullptr)
        NiShaderRegistry::ApplyShader(m_spQuad, shader);
    SetHighlightColor("HighLightColor0", m_kSelectionColor);
    SetHighlightColor("HighLightColor1", m_kHighlightColor);
    return CreatePasses();
}

bool HighlightVisualisation::CreatePasses()
{
    // A repeated Initialize releases the earlier passes before new ones replace them. The casts
    // give the list one element type, since the edge passes are of the derived class.
    for (BlurPass* old : {m_pBlurX.get(), m_pBlurY.get(), static_cast<BlurPass*>(m_pEdgeX.get()),
                          static_cast<BlurPass*>(m_pEdgeY.get())})
        if (old)
            old->Release();
    m_pBlurX = std::make_unique<BlurPass>(kShaderBlurX);
    m_pBlurY = std::make_unique<BlurPass>(kShaderBlurY);
    m_pEdgeX = std::make_unique<DifferencePass>(kShaderBlurX);
    m_pEdgeY = std::make_unique<DifferencePass>(kShaderBlurYAdd);
    for (BlurPass* pass : {m_pBlurX.get(), m_pBlurY.get(), static_cast<BlurPass*>(m_pEdgeX.get()),
                           static_cast<BlurPass*>(m_pEdgeY.get())})
    {
        // Every pass starts out clearing its target; the second edge pass has this switched off
        // again below.
        pass->m_bClearBeforeDraw = true;
        if (!pass->Initialize())
            return false;
    }
    // "BlurX" clamps the difference at 0, which drops every right-hand edge: the pass keeps
    // its number (direction and kernel) but draws with the filter that keeps both signs.
    NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory();
    // If the factory or the named shader is not there, the pass goes on with the shader it was
    // constructed with.
    if (NiShader* edge = factory ? factory->RetrieveShader(kEdgeXShader, 0, false) : nullptr)
        m_pEdgeX->SetShader(edge);
    SetTapCount(*m_pBlurX, 5);
    SetTapCount(*m_pBlurY, 5);
    for (DifferencePass* edge : {m_pEdgeX.get(), m_pEdgeY.get()})
    {
        SetTapCount(*edge, m_usOutlineKernel);
        // The spread never falls below 1: an outline size of 0.25 is used as 1, while 2.5 is kept.
        edge->m_fSpread = std::max(m_fOutlineSize, 1.0f);
    }
    // The second edge pass adds to what the first drew.
    m_pEdgeY->m_bClearBeforeDraw = false;
    return true;
}

void HighlightVisualisation::Release()
{
    // Two loops are needed because the smart pointers are of different types. Each pass gets its
    // own Release before the object is destroyed.
    for (std::unique_ptr<BlurPass>* pass : {&m_pBlurX, &m_pBlurY})
    {
        if (*pass)
            (*pass)->Release();
        pass->reset();
    }
    for (std::unique_ptr<DifferencePass>* pass : {&m_pEdgeX, &m_pEdgeY})
    {
        if (*pass)
            (*pass)->Release();
        pass->reset();
    }
    m_spQuad = nullptr;
    m_spCamera = nullptr;
    m_spOutlineTexture = nullptr;
    m_spMaskTexture = nullptr;
    m_bDrawn = false;
}

void HighlightVisualisation::DrawMasks()
{
    // Reset before the first early return, so that a frame in which the masks are not drawn cannot
    // composite the outline of an earlier one.
    m_bDrawn = false;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer || !m_spMaskTexture || !m_spOutlineTexture || !CameraSystemImpl::Exists())
        return;
    NiCamera* master = CAMERASYSTEM()->GetMasterCamera();
    GameObjectPtr cameraObject;
    // Both the camera and its game object must exist; the object is only tested here and not used
    // further.
    if (!master || !GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &cameraObject) ||
        !cameraObject)
        return;
    // Nothing focused or hovered leaves the targets alone.
    if (!FOCUSSYSTEM()->m_uiFocusId && !FOCUSSYSTEM()->m_uiHighlightId)
        return;

    // 1. The silhouettes into the mask, from the master camera.
    if (!renderer->SetRenderTargetTexture(m_spMaskTexture))
        return;
    renderer->SetClearColor(NiColor(0.0f, 0.0f, 0.0f));
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    renderer->SetViewCamera(master->GetWorldLocation(), master->GetWorldDirection(), master->GetWorldUpVector(),
                            master->GetWorldRightVector(), master->GetViewFrustum(), master->GetViewPort(), nullptr);
    // This is a global shader constant, so it is set back to 0 once the silhouettes are done and
    // later draws do not inherit it.
    SetColorSolid(1);
    const CFocusSystemImpl* focus = FOCUSSYSTEM();
    const uint32 focused = focus->m_uiFocusId;
    const uint32 hovered = focus->m_uiHighlightId;
    // One object both focused and hovered is drawn once, in the hover colour.
    if (focused != hovered)
    {
        SetHighlightColor("SelectionColor", NiColor(1.0f, 0.0f, 0.0f));
        // The call stands left of the || on purpose: with m_bDrawn first, a focus silhouette
        // already drawn would short-circuit the hover draw below. An id of 0 simply answers false.
        m_bDrawn = DrawObjectMask(focused, master) || m_bDrawn;
    }
    SetHighlightColor("SelectionColor", NiColor(0.0f, 1.0f, 0.0f));
    m_bDrawn = DrawObjectMask(hovered, master) || m_bDrawn;
    SetColorSolid(0);
    renderer->EndScene();
    renderer->FinishRenderTarget();
    renderer->SetRenderTargetTexture(nullptr);
    // An empty mask has no edges, and the outline is not drawn: four full-target filters
    // saved every frame with nothing highlighted.
    if (!m_bDrawn)
        return;

    // 2. Edges along x and y into the outline, then the optional blur back and forth.
    if (m_pEdgeX && m_pEdgeY)
    {
        // Both filters read the mask and write the outline. The x pass has to come first because
        // it clears the target, while the y pass adds to it.
        RunFilter(*m_pEdgeX, m_spMaskTexture, m_spOutlineTexture, master);
        RunFilter(*m_pEdgeY, m_spMaskTexture, m_spOutlineTexture, master);
    }
    if (m_bBlurOutline && m_pBlurX && m_pBlurY)
    {
        // The mask serves as scratch space here, so its silhouettes are lost. The second pass
        // brings the result back to the outline texture, which is the one Composite reads.
        RunFilter(*m_pBlurX, m_spOutlineTexture, m_spMaskTexture, master);
        RunFilter(*m_pBlurY, m_spMaskTexture, m_spOutlineTexture, master);
    }
}

void HighlightVisualisation::RunFilter(BlurPass& pass, NiRenderedTexture* source, NiRenderedTexture* destination,
                                       NiCamera* master)
{
    // The pass is pointed at its new destination before Resize, and the render target it held is
    // dropped, because one pass may be given another texture than in its last run.
    pass.m_spRenderedTexture = destination;
    pass.m_pkRenderTarget = nullptr;
    pass.Resize();
    pass.SetTexture(source, false, 0, 0);
    CopyCameraSettings(master, pass);
    RunScreenPass(pass);
}

bool HighlightVisualisation::DrawObjectMask(uint32 id, NiCamera* camera)
{
    GameObjectPtr object;
    // Id 0 stands for no object, so DrawMasks can pass its ids on without testing them.
    if (id == 0 || !camera || !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        return false;

    // A part of its parent's model: only that node, with the parent's outline shader.
    if (object->HasVariable<String>("sourcenodename"))
    {
        // A missing "parentid" and one of 0 both lead to no parent, and then nothing is drawn.
        const uint32* parentId = object->HasVariable<uint32>("parentid") ? &object->GetVariable<uint32>("parentid")
                                                                          : nullptr;
        GraphicObject* parent = parentId && *parentId ? VisibleGraphicOf(*parentId) : nullptr;
        if (!parent || !parent->m_spRoot)
            return false;
        const String name = object->GetVariable<String>("sourcenodename");
        NiAVObject* node = parent->m_spRoot->FindByName(name.c_str());
        // A name of no node draws nothing for it.
        if (!node)
            return true;
        // The outline is chosen by the parent's base shader, but what is put back afterwards is
        // the shader currently applied to it.
        NiShader* outline = SHADERSYSTEM()->GetShader(HighlightVariantOf(parent->m_iShader));
        NiShader* own = SHADERSYSTEM()->GetShader(parent->m_iAppliedShader);
        // The parent's switchable parts stay out of the part's silhouette.
        ShowSwitchableParts(*parent, false);
        if (outline)
            SetShaderRecursive(node, outline);
        // The node alone is culled with the camera, not the parent's root, so the rest of the
        // model stays out of the mask.
        node->Cull(*camera);
        if (outline && own)
            SetShaderRecursive(node, own);
        ShowSwitchableParts(*parent, true);
        return true;
    }

    GraphicObject* graphic = VisibleGraphicOf(id);
    if (!graphic || !graphic->m_spRoot)
        return false;
    // The variant holds for this one draw; the call with nullptr ends it, so the scene does not go
    // on with outline shaders.
    graphic->ApplyShaderVariant(&HighlightVariantOf);
    graphic->Draw(camera);
    graphic->ApplyShaderVariant(nullptr);
    return true;
}

void HighlightVisualisation::Composite()
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!m_bDrawn || !renderer || !m_spCamera || !m_spQuad || !m_spOutlineTexture)
        return;
    NiNode* screenRoot = m_spCamera->GetScreenRoot();
    // The quad hangs under the screen root only for this draw and is removed at the end, so
    // repeated frames do not pile up children.
    screenRoot->AttachChild(m_spQuad);
    m_spQuad->RefreshProperties();
    m_spQuad->RefreshEffects();
    if (auto* texturing = static_cast<NiTexturingProperty*>(m_spQuad->GetProperty(NiProperty::TEXTURING)))
        texturing->SetBaseMap(m_spOutlineTexture);

    // The frustum is fitted and the nodes are updated before SetViewCamera, which reads the world
    // values and the frustum that result.
    m_spCamera->FitFrustumToScreen();
    m_spCamera->Update(0.0f);
    screenRoot->Update(0.0f);
    renderer->SetViewCamera(m_spCamera->GetWorldLocation(), m_spCamera->GetWorldDirection(),
                            m_spCamera->GetWorldUpVector(), m_spCamera->GetWorldRightVector(),
                            m_spCamera->GetViewFrustum(), m_spCamera->GetViewPort(), nullptr);
    renderer->BeginScene();
    m_spCamera->DrawScreenElements();
    renderer->EndScene();
    m_spCamera->RemoveScreenElement(m_spQuad);
}
