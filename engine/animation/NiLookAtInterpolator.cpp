/*
 * Computes a transform that aims an object at another one, combining a geometric aim with up to
 * three sub-interpolators. EvaluateTransform settles the local position first, aims from it, then
 * applies roll and scale, building the result in m_kTransformValue before copying it out. The
 * object looked at moves between two forms: BindDependencies turns a name into a pointer through a
 * palette, and ReleaseDependencies turns the pointer back into a name. Cloning copies the pointer
 * first and redirects it in FinishClone.
 */
#include "engine/animation/NiLookAtInterpolator.h"

#include <cfloat>
#include <utility>
#include <vector>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiAVObjectPalette.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLookAtInterpolator, NiInterpolator)

namespace
{
// The pairs of objects looked at whose comparison is under way on this thread.
thread_local std::vector<std::pair<const NiAVObject*, const NiAVObject*>> t_comparing;

} // namespace

NiLookAtInterpolator::NiLookAtInterpolator() = default;

// Packs both settings into one word: axis Z with flip gives (2 << 1) | 1 = 5.
NiLookAtInterpolator::NiLookAtInterpolator(NiAVObject* lookAt, Axis axis, bool flip)
    : m_usFlags(static_cast<std::uint16_t>((flip ? FLIP_MASK : 0) | ((axis << AXIS_POS) & AXIS_MASK))),
      m_pkLookAt(lookAt)
{
}

NiLookAtInterpolator::~NiLookAtInterpolator()
{
    delete[] m_pcLookAtName;
}

void NiLookAtInterpolator::SetLookAtName(const char* name)
{
    // The copy is made before the old text is freed, so passing the current name itself works.
    char* copy = NiCopyText(name);
    delete[] m_pcLookAtName;
    m_pcLookAtName = copy;
}

bool NiLookAtInterpolator::ComputeAim(const NiPoint3& position, const NiPoint3& lookAt,
                                      const NiRotMatrix& parentRotate, int axis, bool flip, NiRotMatrix& local)
{
    // Set first, so that both ways out that compute no aim still leave a usable rotation.
    local = NiRotMatrix::IDENTITY;
    NiPoint3 direction = lookAt - position;
    // Stops before a nearly zero vector is normalised; the limit applies to the squared distance.
    if (direction.SqrLength() < 0.001f)
        return false;
    direction.Normalize();
    // Looking nearly straight up or down, the world's Y axis stands in for up.
    NiPoint3 up = NiPoint3::UNIT_Z;
    // This is the dot product of direction with the chosen up vector, which for a unit axis is
    // just one component. It must change together with up.
    float along = direction.z;
    if ((0.999f < direction.z && direction.z < 1.001f) || (-1.001f < direction.z && direction.z < -0.999f))
    {
        up = NiPoint3::UNIT_Y;
        along = direction.y;
    }
    // Removes from up its part along the direction, leaving a perpendicular vector. With direction
    // (0.6, 0, 0.8), along is 0.8 and u is (-0.48, 0, 0.36), which normalises to (-0.8, 0, 0.6).
    NiPoint3 u = up - direction * along;
    u.Normalize();
    // Reversing the direction here keeps u perpendicular to it, so u needs no second computation.
    if (!flip)
        direction = -direction;
    const NiPoint3 s = u.Cross(direction);
    NiRotMatrix world;
    // Puts the direction in the column of the chosen axis and fills the others with u and s. The
    // minus signs keep each set right-handed, so the matrix is a rotation and not a mirror image.
    switch (axis)
    {
    case X:
        world.SetColumns(direction, u, -s);
        break;
    case Y:
        world.SetColumns(s, direction, -u);
        break;
    case Z:
        world.SetColumns(s, u, direction);
        break;
    // The identity set at the start is kept, yet the answer is true, so EvaluateTransform still
    // applies a roll to it.
    default:
        // Both axis bits set: no axis to aim.
        return true;
    }
    // The world rotation is the parent's times the local one. Multiplying by the parent's
    // transpose, which is a rotation's inverse, leaves the local part.
    local = parentRotate.TransposeTimes(world);
    return true;
}

bool NiLookAtInterpolator::ComputeAim(const NiObject* turned, const NiPoint3& localPosition,
                                      const NiAVObject& lookAt, int axis, bool flip, NiRotMatrix& local)
{
    const NiNode* parent = NiIsOfClass(NiAVObject::ms_kClassInfo, turned)
                               ? static_cast<const NiAVObject*>(turned)->GetParent()
                               : nullptr;
    if (!parent)
        return ComputeAim(localPosition, lookAt.GetWorldTranslate(), NiRotMatrix::IDENTITY, axis, flip,
                          local);
    // Takes the local position into world space by the parent's rotation, scale and translation,
    // so that both points are in the same space. Without a parent, local and world space coincide.
    const NiPoint3 position =
        parent->GetWorldRotate() * localPosition * parent->GetWorldScale() + parent->GetWorldTranslate();
    return ComputeAim(position, lookAt.GetWorldTranslate(), parent->GetWorldRotate(), axis, flip, local);
}

bool NiLookAtInterpolator::LookAtEqual(const NiAVObject* a, const NiAVObject* b)
{
    if (!a || !b)
        return a == b;
    // Breaks endless recursion when a comparison returns to a pair already on the stack. The outer
    // comparison still decides the result from everything else it examines.
    for (const auto& pair : t_comparing)
        if (pair.first == a && pair.second == b)
            return true;
    // The pair must be on the list before IsEqual runs and come off afterwards, or later
    // comparisons would take it as equal untested.
    t_comparing.emplace_back(a, b);
    const bool equal = a->IsEqual(b);
    t_comparing.pop_back();
    return equal;
}

NiAVObject* NiLookAtInterpolator::CopyOfLookAt(const NiCloneContext& context, NiAVObject* lookAt)
{
    NiObject* lookAtCopy = nullptr;
    if (lookAt && context.m_kCloneMap.GetAt(lookAt, lookAtCopy) && NiIsOfClass(NiAVObject::ms_kClassInfo, lookAtCopy))
        return static_cast<NiAVObject*>(lookAtCopy);
    // An object outside the cloned set stays shared, so original and copy look at the same one.
    return lookAt;
}

bool NiLookAtInterpolator::Fail(NiQuatTransform& value)
{
    // A roll or scale failure can come after new parts were stored in the member, so the member is
    // invalidated along with the output.
    m_kTransformValue.MakeInvalid();
    value.MarkFailed();
    return false;
}

bool NiLookAtInterpolator::EvaluateTransform(float time, NiObject* target, NiQuatTransform& value)
{
    if (!m_pkLookAt)
    {
        m_kTransformValue.MarkFailed();
        value.MarkFailed();
        return false;
    }

    NiPoint3 local;
    // The target's own translation is the default position to aim from; a translation interpolator
    // replaces it below.
    if (NiIsOfClass(NiAVObject::ms_kClassInfo, target))
        local = static_cast<NiAVObject*>(target)->GetTranslate();
    if (NiInterpolator* translate = m_aspInterps[TRANSLATE])
    {
        if (!translate->EvaluatePoint3(time, target, local))
            return Fail(value);
        // Stored only when an interpolator supplied it. Otherwise the translation already in
        // m_kTransformValue stays in the result, while the target's position serves just for
        // aiming.
        m_kTransformValue.SetTranslate(local);
    }

    NiRotMatrix rotation;
    // When the objects are too close, the roll is skipped and the identity rotation is still
    // stored below.
    if (ComputeAim(target, local, *m_pkLookAt, GetAxis(), GetFlip(), rotation))
    {
        if (NiInterpolator* roll = m_aspInterps[ROLL])
        {
            float angle = 0.0f;
            if (!roll->EvaluateFloat(time, target, angle))
                return Fail(value);
            NiRotMatrix turn;
            turn.SetRotationZ(-angle);
            // Multiplying on the right applies the roll in the object's own axes, before the aim
            // turns it.
            rotation = rotation * turn;
        }
    }
    NiRotQuat quaternion;
    quaternion.FromRotation(rotation);
    m_kTransformValue.SetRotate(quaternion);

    if (NiInterpolator* scale = m_aspInterps[SCALE])
    {
        float factor = 0.0f;
        if (!scale->EvaluateFloat(time, target, factor))
            return Fail(value);
        m_kTransformValue.SetScale(factor);
    }
    if (m_kTransformValue.IsTransformInvalid())
    {
        value.MarkFailed();
        return false;
    }
    value = m_kTransformValue;
    // Recorded on success alone; the failing paths return earlier.
    m_fCachedTime = time;
    return true;
}

void NiLookAtInterpolator::FoldConstantKeys()
{
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        if (interpolator)
            interpolator->FoldConstantKeys();
}

void NiLookAtInterpolator::GetTimeSpan(float& begin, float& end) const
{
    // Inverted extremes let the first real span replace both ends. Spans (0, 0), (1, 3) and (2, 5)
    // give 1 to 5, as the empty one is skipped. If none counts, the extremes remain and become 0,
    // 0.
    begin = FLT_MAX;
    end = -FLT_MAX;
    for (const NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
    {
        if (!interpolator)
            continue;
        float first = 0.0f;
        float last = 0.0f;
        interpolator->GetTimeSpan(first, last);
        if (first == last)
            continue;
        if (first < begin)
            begin = first;
        if (last > end)
            end = last;
    }
    if (begin == FLT_MAX && end == -FLT_MAX)
        begin = end = 0.0f;
}

void NiLookAtInterpolator::AddSpanEndKeys(float begin, float end)
{
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        if (interpolator)
            interpolator->AddSpanEndKeys(begin, end);
}

NiInterpolator* NiLookAtInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiLookAtInterpolator*>(NiInterpolator::CopyForSpan(begin, end));
    // Replaces each sub-interpolator with one cut to the same span, so the copy does not keep the
    // full keys.
    for (int i = 0; i < 3; ++i)
        if (m_aspInterps[i])
            copy->m_aspInterps[i] = m_aspInterps[i]->CopyForSpan(begin, end);
    return copy;
}

bool NiLookAtInterpolator::BindDependencies(NiAVObjectPalette* palette)
{
    // An existing pointer wins over the palette, so binding to another scene needs
    // ReleaseDependencies first.
    if (m_pkLookAt)
        return true;
    if (!palette || !m_pcLookAtName)
        return false;
    m_pkLookAt = palette->GetAVObject(m_pcLookAtName);
    return m_pkLookAt != nullptr;
}

bool NiLookAtInterpolator::ReleaseDependencies()
{
    if (!m_pkLookAt)
        return m_pcLookAtName != nullptr;
    // Without a name the object could not be found again, so the pointer is kept, any earlier name
    // is dropped and the answer is false.
    if (!m_pkLookAt->GetName())
    {
        SetLookAtName(nullptr);
        return false;
    }
    SetLookAtName(m_pkLookAt->GetName());
    m_pkLookAt = nullptr;
    return true;
}

NiObject* NiLookAtInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiLookAtInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiLookAtInterpolator::CopyMembers(NiLookAtInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    clone->m_kTransformValue = m_kTransformValue;
    clone->m_pkLookAt = m_pkLookAt;
    // Sub-interpolators are cloned, not shared; their own links are settled when FinishClone
    // reaches them.
    for (int i = 0; i < 3; ++i)
        clone->m_aspInterps[i] =
            m_aspInterps[i] ? static_cast<NiInterpolator*>(m_aspInterps[i]->MakeClone(context)) : nullptr;
}

void NiLookAtInterpolator::FinishClone(NiCloneContext& context)
{
    NiInterpolator::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy && copy != this)
        static_cast<NiLookAtInterpolator*>(copy)->m_pkLookAt = CopyOfLookAt(context, m_pkLookAt);
    bool done = false;
    // Visits the originals, skipping those already in the processed map. What counts is whether an
    // entry exists; the value put in done is not used.
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        if (interpolator && !context.m_kProcessedMap.GetAt(interpolator, done))
            interpolator->FinishClone(context);
}

void NiLookAtInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiInterpolator::LoadBinary(stream);
    stream.ReadU16(m_usFlags);
    stream.ReadPlainLinkNow(m_pkLookAt, "object looked at");
    // Loading over an object that already has a name must free it before the pointer is replaced.
    delete[] m_pcLookAtName;
    m_pcLookAtName = stream.ReadString();
    m_kTransformValue.LoadBinary(stream);
    for (int i = 0; i < 3; ++i)
        stream.ReadLinkID();
}

void NiLookAtInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiInterpolator::ResolveLinks(stream);
    // Claims the three links in the order LoadBinary read them: translation, roll, scale.
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        interpolator = stream.NextLinkedObject<NiInterpolator>();
}

bool NiLookAtInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiInterpolator::RegisterForSave(stream))
        return false;
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        if (interpolator)
            interpolator->RegisterForSave(stream);
    return true;
}

void NiLookAtInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiInterpolator::SaveBinary(stream);
    stream.WriteU16(m_usFlags);
    stream.WriteLinkIndex(m_pkLookAt);
    stream.WriteString(m_pcLookAtName);
    m_kTransformValue.SaveBinary(stream);
    // Empty slots are written too, since loading expects exactly three links.
    for (NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        stream.WriteLinkIndex(interpolator);
}

bool NiLookAtInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiLookAtInterpolator*>(other);
    // The name and the cached time take no part in the comparison, so a bound object can equal one
    // that differs just in its stored name.
    if (!LookAtEqual(m_pkLookAt, o->m_pkLookAt))
        return false;
    if (m_usFlags != o->m_usFlags || m_kTransformValue != o->m_kTransformValue)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        const NiInterpolator* a = m_aspInterps[i];
        const NiInterpolator* b = o->m_aspInterps[i];
        // Checks that both slots are filled or both empty before comparing contents, so IsEqual is
        // not called through a null pointer.
        if ((a == nullptr) != (b == nullptr) || (a && !a->IsEqual(b)))
            return false;
    }
    return true;
}

void NiLookAtInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLookAtInterpolator"));
    strings.Add(NewViewerPointerString("m_pkLookAt", m_pkLookAt));
    m_kTransformValue.DescribeFields(strings);
    for (const NiRefPtr<NiInterpolator>& interpolator : m_aspInterps)
        if (interpolator)
            interpolator->DescribeFields(strings);
}
