/*
 * Filters geometry before the back-to-front base gathers it, and chooses the depth measure at
 * sorting time.
 */
#include "engine/main/NiAlphaAccumulator.h"

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiPropertySet.h"

NI_IMPLEMENT_CLASS_INFO(NiAlphaAccumulator, NiBackToFrontAccumulator)

NiAlphaAccumulator::~NiAlphaAccumulator() = default;

bool NiAlphaAccumulator::RegisterObject(NiGeometry* geometry)
{
    if (!m_bRegistering)
        return false;
    // Null geometry, a missing property state and a missing alpha property all end as a null
    // alpha, which is refused below.
    const NiPropertySet* state = geometry ? geometry->GetPropertyState() : nullptr;
    const NiAlphaProperty* alpha = state ? state->GetAlpha() : nullptr;
    if (!alpha || !alpha->GetAlphaBlending())
        return false;
    if (m_bObserveNoSortHint && alpha->GetNoSorter())
        return false;
    return NiBackToFrontAccumulator::RegisterObject(geometry);
}

void NiAlphaAccumulator::Sort()
{
    // The setting is read here, so changing it after geometry was gathered still affects the whole
    // sort.
    SortByDepth(m_bSortByClosestPoint);
}

NiObject* NiAlphaAccumulator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiAlphaAccumulator;
    CopyMembers(clone, context);
    clone->m_bObserveNoSortHint = m_bObserveNoSortHint;
    clone->m_bSortByClosestPoint = m_bSortByClosestPoint;
    clone->m_bRegistering = m_bRegistering;
    return clone;
}
