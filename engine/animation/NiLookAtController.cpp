/*
 * Each update recomputes the target's local rotation from current positions and writes it directly
 * into the target, with no keys or time involved. The aiming itself, the comparison of objects
 * looked at and their remapping after cloning are shared with NiLookAtInterpolator's static
 * helpers.
 */
#include "engine/animation/NiLookAtController.h"

#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLookAtController, NiTimeController)

NiLookAtController::NiLookAtController() = default;

NiLookAtController::~NiLookAtController() = default;

bool NiLookAtController::AcceptsTarget() const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget);
}

void NiLookAtController::Update(float)
{
    if (!m_pkLookAt || !GetActive() || !AcceptsTarget())
        return;
    auto* target = static_cast<NiAVObject*>(m_pTarget);
    NiRotMatrix rotate;
    // The answer is not tested: when the two positions nearly coincide, ComputeAim leaves the
    // identity in rotate, and the target receives that.
    NiLookAtInterpolator::ComputeAim(target, target->GetTranslate(), *m_pkLookAt, GetAxis(), GetFlip(),
                                     rotate);
    target->SetRotate(rotate);
}

NiObject* NiLookAtController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiLookAtController;
    CopyMembers(clone, context);
    return clone;
}

void NiLookAtController::CopyMembers(NiLookAtController* clone, NiCloneContext& context)
{
    NiTimeController::CopyMembers(clone, context);
    clone->m_usLookAtFlags = m_usLookAtFlags;
    // This is still the original's object; FinishClone redirects it once the clone map can be
    // searched for a copy.
    clone->m_pkLookAt = m_pkLookAt;
}

void NiLookAtController::FinishClone(NiCloneContext& context)
{
    NiTimeController::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy && copy != this)
        static_cast<NiLookAtController*>(copy)->m_pkLookAt = NiLookAtInterpolator::CopyOfLookAt(context, m_pkLookAt);
}

void NiLookAtController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    // The older form packs the flags above the low five controller bits. For example, 0x00A0 >> 5
    // gives 5, binary 101: flip is set and the axis is (5 & 6) >> 1 = 2, which is Z.
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 0, 1, 2))
        stream.ReadU16(m_usLookAtFlags);
    else
        m_usLookAtFlags = static_cast<std::uint16_t>((stream.GetOldControllerFlags() >> 5) & 0xFF);
    stream.ReadLinkID();
}

void NiLookAtController::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    // Claims the link ID that LoadBinary read after the base class's own, so the base must resolve
    // its links first.
    stream.NextPlainLink(m_pkLookAt, "object looked at");
}

bool NiLookAtController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    // Registers the object looked at as well, since SaveBinary writes a link index for it.
    if (m_pkLookAt)
        m_pkLookAt->RegisterForSave(stream);
    return true;
}

void NiLookAtController::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteU16(m_usLookAtFlags);
    stream.WriteLinkIndex(m_pkLookAt);
}

bool NiLookAtController::IsEqual(const NiObject* other) const
{
    if (!NiTimeController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiLookAtController*>(other);
    return m_usLookAtFlags == o->m_usLookAtFlags &&
           NiLookAtInterpolator::LookAtEqual(m_pkLookAt, o->m_pkLookAt);
}

void NiLookAtController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLookAtController"));
}
