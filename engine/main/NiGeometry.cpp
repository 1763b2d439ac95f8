#include "engine/main/NiGeometry.h"

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiTimeController.h"

NI_IMPLEMENT_CLASS_INFO(NiGeometry, NiAVObject)

NiGeometry::NiGeometry() = default;

NiGeometry::~NiGeometry()
{
    m_spEffectState = nullptr;
    m_spPropertyState = nullptr;
}

NiPropertySet* NiGeometry::GetPropertyState() const
{
    return m_spPropertyState;
}

NiDynamicEffectState* NiGeometry::GetEffectState() const
{
    return m_spEffectState;
}

void NiGeometry::DrawNow(NiRenderer& renderer)
{
    renderer.SetCurrentPropertyState(m_spPropertyState);
    renderer.SetCurrentEffectState(m_spEffectState);
    renderer.SetDrawnPlaneMask(m_uiActivePlaneMask);
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        controller->PrepareTargetData();
}

void NiGeometry::PushPropertiesDown(NiPropertySet* state)
{
    m_spPropertyState = ApplyProperties(state, true);
}

void NiGeometry::PushEffectsDown(NiDynamicEffectState* state)
{
    m_spEffectState = state;
}

void NiGeometry::MarkVisible(NiCamera& camera)
{
    m_uiActivePlaneMask = camera.GetActivePlaneMask();
    NiRenderer* renderer = camera.GetRenderer();
    if (!renderer)
        return;
    NiAccumulator* sorter = renderer->GetSorter();
    if (sorter && sorter->RegisterObject(this))
        return;
    DrawNow(*renderer);
}
