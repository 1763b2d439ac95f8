/*
 * Draws particles through the renderer's particle call and narrows what geometry normally
 * receives: the effect state is reduced to its lights before the base class sees it. The model
 * data stays marked as volatile.
 */
#include "engine/main/NiParticles.h"

#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiParticles, NiGeometry)

NiParticles::NiParticles() = default;

NiParticles::NiParticles(NiParticlesData* data) : NiGeometry(data) {}

NiParticles::~NiParticles() = default;

void NiParticles::DrawNow(NiRenderer& renderer)
{
    NiGeometry::DrawNow(renderer);
    renderer.DrawParticles(this);
}

void NiParticles::PushEffectsDown(NiDynamicEffectState* state)
{
    NiGeometry::PushEffectsDown(NiDynamicEffectState::LightsOnly(state));
}

// The skinning argument is ignored, since the answer is the same either way. Without model data
// there is nothing to mark.
void NiParticles::UpdateConsistency(bool)
{
    if (NiGeometryData* data = GetModelData())
        data->SetConsistency(NiGeometryData::VOLATILE);
}

NiObject* NiParticles::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiParticles;
    CopyMembers(clone, context);
    return clone;
}

void NiParticles::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometry::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiParticles"));
}
