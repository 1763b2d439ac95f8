/*
 * Keeps the state that concrete renderers share and supplies defaults for operations they need not
 * override. Construction makes a renderer current through one process-wide pointer, which engine
 * objects read to find it. Batched geometry passes through here only long enough to set the
 * current property and effect states before the derived class's Draw operation runs. The two locks
 * live exactly as long as the renderer.
 */
#include "engine/main/NiRenderer.h"

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRenderer, NiObject)

namespace
{
// Written without synchronisation: set at start-up, cleared at shutdown.
NiRenderer* g_pkCurrent = nullptr;
} // namespace

NiRenderer::NiRenderer() : m_pkGeometryLock(new NiCriticalSection), m_pkTextureLock(new NiCriticalSection)
{
    // The pointer takes no reference, so being current does not keep a renderer alive. It is set
    // before any derived constructor body has run.
    g_pkCurrent = this;
}

NiRenderer::~NiRenderer()
{
    // Any renderer going away leaves none current: objects must not reach a renderer
    // whose device may share state with the one destroyed.
    g_pkCurrent = nullptr;
    // The locks go first: the sorter's counted pointer is released after this body, so destroying
    // a sorter from there must not use them.
    delete m_pkGeometryLock;
    delete m_pkTextureLock;
}

NiRenderer* NiRenderer::GetRenderer()
{
    return g_pkCurrent;
}

std::uint32_t NiRenderer::GetWrapOnlyTexCoordMask(const NiTexturingProperty& property)
{
    std::uint32_t mask = 255;
    const NiPtrArray<NiTexturingProperty::Map>& maps = property.GetMaps();
    for (std::uint32_t i = 0; i < maps.GetEndIndex(); ++i)
    {
        // Entries can be null, so holes in the map array are skipped and leave the mask alone.
        const NiTexturingProperty::Map* map = maps.GetAt(i);
        // A clamped map that reads set 2 turns 255 into 251. Sets 8 to 31 clear bits that are
        // already 0, while set 32 wraps round to bit 0. One such map is enough to clear a set that
        // wrapped maps also read.
        if (map && (map->GetClampMode() != NiTexturingProperty::WRAP_S_WRAP_T || map->GetTextureTransform()))
            mask &= ~(1u << (map->GetTextureIndex() % 32));
    }
    return mask;
}

void NiRenderer::ClearCurrentRenderer()
{
    g_pkCurrent = nullptr;
}

void NiRenderer::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRenderer"));
}

bool NiRenderer::GetWindingSwap() const
{
    return false;
}

bool NiRenderer::SetWindingSwap(bool)
{
    return false;
}

bool NiRenderer::SetUseWBuffer(bool use)
{
    return !use;
}

void NiRenderer::SetClearDepth(float) {}

void NiRenderer::SetClearStencil(std::uint32_t) {}

float NiRenderer::GetFarFogAmount() const
{
    return 1.0f;
}

void NiRenderer::SetFarFogAmount(float) {}

bool NiRenderer::ReservedQueryA(std::uint32_t, std::uint32_t)
{
    return false;
}

bool NiRenderer::ReservedQueryB(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                std::uint32_t)
{
    return false;
}

std::uint32_t NiRenderer::ReservedQueryC()
{
    return 0;
}

bool NiRenderer::PreloadGeometry(NiGeometry*, std::uint32_t, NiRendererSpecificProperty*, std::uint32_t,
                                 std::uint32_t)
{
    return false;
}

void NiRenderer::GetAuxiliaryObject(std::uint32_t, NiRefPtr<NiObject>& object)
{
    // Assigning null also drops the reference the caller's pointer held before.
    object = nullptr;
}

void NiRenderer::BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects)
{
    // Both states are borrowed pointers without a reference, so they must outlive their use as
    // current state. EndBatch closes the batch but leaves them set.
    m_pkCurrentProperties = properties;
    m_pkCurrentEffects = effects;
    m_bBatchOpen = true;
}

void NiRenderer::EndBatch()
{
    m_bBatchOpen = false;
}

void NiRenderer::BatchShape(NiTriShape* shape)
{
    if (!shape)
        return;
    // The shape's own states replace those given to BeginBatch, and must be in place before
    // DrawShape, which may read them as current.
    m_pkCurrentProperties = shape->GetPropertyState();
    m_pkCurrentEffects = shape->GetEffectState();
    DrawShape(shape);
}

void NiRenderer::BatchStrips(NiTriStrips* strips)
{
    if (!strips)
        return;
    m_pkCurrentProperties = strips->GetPropertyState();
    m_pkCurrentEffects = strips->GetEffectState();
    DrawStrips(strips);
}

void NiRenderer::BeginScene() {}

void NiRenderer::EndScene() {}

bool NiRenderer::ReservedQueryD(std::uint32_t)
{
    return true;
}

bool NiRenderer::PrepareRenderedCubeMap(NiRenderedCubeMap*)
{
    return false;
}

bool NiRenderer::PrepareSourceCubeMap(NiSourceCubeMap*)
{
    return false;
}

bool NiRenderer::PrepareBltSource(NiBltSource*)
{
    return true;
}

NiAccumulator* NiRenderer::GetSorter() const
{
    return m_spSorter;
}

void NiRenderer::SetSorter(NiAccumulator* sorter)
{
    // The counted pointer keeps the sorter alive; replacing it, or passing null, drops the
    // reference to the old one.
    m_spSorter = sorter;
}

void NiRenderer::LockGeometry()
{
    m_pkGeometryLock->Lock();
}

void NiRenderer::UnlockGeometry()
{
    m_pkGeometryLock->Unlock();
}

void NiRenderer::LockTexture()
{
    m_pkTextureLock->Lock();
}

void NiRenderer::UnlockTexture()
{
    m_pkTextureLock->Unlock();
}

bool NiRenderer::WindowToViewUnit(std::int32_t windowX, std::int32_t windowY, float& x, float& y) const
{
    const std::uint32_t width = GetTargetWidth();
    const std::uint32_t height = GetTargetHeight();
    if (width == 0 || height == 0)
        return false;
    // On an 800 by 600 target, window point (200, 150) gives x = 0.25 and y = 0.75, since y is
    // flipped to grow upwards. Points outside the window are not clamped, and a false return
    // leaves x and y untouched.
    x = static_cast<float>(windowX) / static_cast<float>(width);
    y = 1.0f - static_cast<float>(windowY) / static_cast<float>(height);
    return true;
}
