/*
 * Passes the controller's duties on to one interpolator slot that may be empty: key time span,
 * span end keys, saving, comparison and cloning. An update starts with InterpolatorToEvaluate,
 * which decides whether the interpolator is asked for a value at all. The file version decides how
 * the slot is filled: newer files link the interpolator, while for older ones AdoptOldKeys
 * installs one made from the controller's own keys.
 */
#include "engine/animation/NiSingleInterpController.h"

#include <cfloat>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSingleInterpController, NiInterpController)

NiSingleInterpController::NiSingleInterpController() = default;

NiSingleInterpController::~NiSingleInterpController() = default;

void NiSingleInterpController::RefreshKeyTimeSpan()
{
    NiInterpController::RefreshKeyTimeSpan();
    if (m_spInterp)
        m_spInterp->GetTimeSpan(m_fLoKeyTime, m_fHiKeyTime);
}

void NiSingleInterpController::AddSpanEndKeys(float begin, float end)
{
    if (m_spInterp)
        m_spInterp->AddSpanEndKeys(begin, end);
}

NiInterpolator* NiSingleInterpController::InterpolatorToEvaluate(float time)
{
    // A managed controller never reaches the skip test. Otherwise ShouldSkipUpdate runs first, so
    // it is called even when the interpolator needs every frame.
    if (GetManagerControlled())
        m_fScaledTime = -FLT_MAX;
    else if (ShouldSkipUpdate(time) && !(m_spInterp && m_spInterp->NeedsEveryFrame()))
        return nullptr;
    return m_spInterp;
}

bool NiSingleInterpController::HoldsOwnKeys(const NiSceneStream& stream)
{
    return stream.GetVersion() < NiSceneStream::MakeVersion(10, 1, 0, 104);
}

void NiSingleInterpController::AdoptOldKeys(NiInterpolator* interpolator)
{
    // Taken into the counted slot before use; the pointer must not be null, as it is dereferenced
    // at once.
    m_spInterp = interpolator;
    interpolator->FoldConstantKeys();
}

void NiSingleInterpController::LoadBinary(NiSceneStream& stream)
{
    NiInterpController::LoadBinary(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104))
        stream.ReadLinkID();
}

void NiSingleInterpController::ResolveLinks(NiSceneStream& stream)
{
    NiInterpController::ResolveLinks(stream);
    // Same version test as in LoadBinary: a link may be taken only where an ID was read.
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104))
        m_spInterp = stream.NextLinkedObject<NiInterpolator>();
}

bool NiSingleInterpController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiInterpController::RegisterForSave(stream))
        return false;
    if (m_spInterp)
        m_spInterp->RegisterForSave(stream);
    return true;
}

void NiSingleInterpController::SaveBinary(NiSceneStream& stream)
{
    NiInterpController::SaveBinary(stream);
    stream.WriteLinkIndex(m_spInterp);
}

bool NiSingleInterpController::IsEqual(const NiObject* other) const
{
    if (!NiInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiSingleInterpController*>(other);
    // Two empty slots are equal; one empty and one filled are not.
    if ((m_spInterp == nullptr) != (o->m_spInterp == nullptr))
        return false;
    return !m_spInterp || m_spInterp->IsEqual(o->m_spInterp);
}

void NiSingleInterpController::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSingleInterpController"));
}

void NiSingleInterpController::FinishClone(NiCloneContext& context)
{
    NiInterpController::FinishClone(context);
    bool done = false;
    // Presence in the map decides; the value put in done is not looked at.
    if (m_spInterp && !context.m_kProcessedMap.GetAt(m_spInterp, done))
        m_spInterp->FinishClone(context);
}

void NiSingleInterpController::CopyMembers(NiSingleInterpController* clone, NiCloneContext& context)
{
    NiInterpController::CopyMembers(clone, context);
    clone->m_spInterp = m_spInterp ? static_cast<NiInterpolator*>(m_spInterp->MakeClone(context)) : nullptr;
}
