/*
 * Collides particles with a flat rectangle by following each one in a straight line through the
 * frame. Prepare brings the rectangle into the particle system's space and keeps it as a unit
 * normal, a plane constant, an origin, a rotation and squared half sizes. FindImpact reads that
 * prepared shape to look for a contact, and Resolve then changes the velocity of the particle that
 * was hit. Prepare has to run first: until then both squared half sizes are zero, and Inside
 * refuses every point.
 */
#include "engine/particles/NiPSysPlanarCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysModifier.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysPlanarCollider, NiPSysCollider)

namespace
{
// Closer to the plane than this counts as on it.
constexpr float kOnPlane = 0.001f;
} // namespace

NiPSysPlanarCollider::NiPSysPlanarCollider() = default;

NiPSysPlanarCollider::NiPSysPlanarCollider(float bounce, bool spawnOnCollide, bool dieOnCollide,
                                           NiPSysSpawnModifier* spawnModifier, NiAVObject* colliderObject,
                                           float width, float height, const NiPoint3& xAxis,
                                           const NiPoint3& yAxis)
    : NiPSysCollider(bounce, spawnOnCollide, dieOnCollide, spawnModifier), m_pkColliderObject(colliderObject),
      m_fWidth(width), m_fHeight(height), m_kXAxis(xAxis), m_kYAxis(yAxis)
{
}

void NiPSysPlanarCollider::Prepare()
{
    const NiParticleSystem* system = GetSystem();
    const NiPlacement systemWorld = system ? system->GetWorldPlacement() : NiPlacement();
    // A zero normal together with a zero constant stands for a plane that has not been built yet.
    const bool unset = m_kNormal == NiPoint3::ZERO && m_fConstant == 0.0f;
    // Without a collider object the rectangle is defined directly in the system's space, so a
    // moving system leaves it valid. With one, a change in either world placement shifts the two
    // against each other.
    const bool moved = m_pkColliderObject && (m_pkColliderObject->GetWorldPlacement() != m_kLastObjectWorld ||
                                              systemWorld != m_kLastSystemWorld);
    if (unset || moved)
    {
        m_kOrigin = NiPoint3::ZERO;
        m_kRotation = NiRotMatrix::IDENTITY;
        NiPoint3 normal = m_kXAxis.Cross(m_kYAxis);
        normal.Normalize();
        float width = m_fWidth;
        float height = m_fHeight;
        if (m_pkColliderObject)
        {
            // The object's frame expressed in the system's space, the space in which the particle
            // positions are compared.
            const NiPlacement frame = NiPSysModifier::ObjectToSystem(system, *m_pkColliderObject);
            m_kOrigin = frame.m_kTranslate;
            m_kRotation = frame.m_kRotate;
            normal = frame.m_kRotate * normal;
            normal.Normalize();
            width *= frame.m_fScale;
            height *= frame.m_fScale;
            m_kLastObjectWorld = m_pkColliderObject->GetWorldPlacement();
            m_kLastSystemWorld = systemWorld;
        }
        // Kept squared so that Inside needs no square root. A width of 4 under a scale of 0.5
        // becomes 2, its half 1, and the stored square 1.
        m_fHalfWidthSqr = (width * 0.5f) * (width * 0.5f);
        m_fHalfHeightSqr = (height * 0.5f) * (height * 0.5f);
        m_kNormal = normal;
        // With this constant, normal.Dot(p) - m_fConstant is the signed distance of p from the
        // plane.
        m_fConstant = normal.Dot(m_kOrigin);
    }
    // Outside the block because the test above speaks only for this collider's own shape.
    PrepareRest();
}

// Projects the offset from the centre onto each turned axis and compares squared lengths. At width
// 4 the limit is 4: an offset of 1.5 gives 2.25 and is inside, while 2 gives 4 and is outside,
// since the edge itself does not count. The axes should have unit length, because an axis of
// length L scales the measured offset by L squared.
bool NiPSysPlanarCollider::Inside(const NiPoint3& point) const
{
    const NiPoint3 x = m_kRotation * m_kXAxis;
    const NiPoint3 y = m_kRotation * m_kYAxis;
    const NiPoint3 r = point - m_kOrigin;
    return (x * r.Dot(x)).SqrLength() < m_fHalfWidthSqr && (y * r.Dot(y)).SqrLength() < m_fHalfHeightSqr;
}

// On entry impactTime is the end of the span to search, starting at t0. The rest of the chain is
// asked even when this collider found nothing or the data is incomplete.
NiPSysCollider* NiPSysPlanarCollider::FindImpact(float t0, float& impactTime, NiPSysData* data,
                                                 std::uint16_t index)
{
    NiPSysCollider* own = nullptr;
    if (data && data->GetVertices() && data->GetParticleStates() && index < data->GetActiveVertexCount())
    {
        const NiPoint3& p = data->GetVertices()[index];
        const NiPoint3& v = data->GetParticleStates()[index].m_kVelocity;
        // The sign tells which side of the plane the particle starts on.
        const float e = m_kNormal.Dot(p) - m_fConstant;
        if (std::fabs(e) < kOnPlane)
        {
            if (Inside(p))
            {
                Hit(t0, p, impactTime);
                own = this;
            }
        }
        else
        {
            const float span = impactTime - t0;
            // Distance covered along the normal during the span, at constant velocity.
            const float w = m_kNormal.Dot(v * span);
            float after = e + w;
            // Ending the frame on the plane is no crossing.
            if (std::fabs(after) < kOnPlane)
                after = 0.0f;
            // A negative product means start and end lie on opposite sides. It also guarantees
            // that w is not zero in the division below.
            if (e * after < 0.0f)
            {
                // Time from t0 to the plane. With e = 2, w = -8 and span = 0.1, the particle ends
                // at -6 and crosses after 0.025.
                const float a = -e * span / w;
                NiPoint3 q = p + v * a;
                // Rounding may leave the hit point past the plane; nudge it back.
                if (e * (m_kNormal.Dot(q) - m_fConstant) < 0.0f)
                {
                    // The largest coordinate times 2^-21, so the step grows with the coarseness of
                    // floats at that position: at 1024 it is about 0.0005. It points to the side
                    // the particle came from, otherwise the next search would start beyond the
                    // plane.
                    const float nudge =
                        std::ldexp(std::max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)}), -21);
                    q += m_kNormal * (e < 0.0f ? -nudge : nudge);
                }
                if (Inside(q))
                {
                    Hit(t0 + a, q, impactTime);
                    own = this;
                }
            }
        }
    }
    return WithRestOfChain(own, t0, impactTime, data, index);
}

// A contact exactly at t1 with no notable speed along the normal loses only its normal part, so
// the particle slides and bounce is not applied. Otherwise the velocity is mirrored and scaled as
// a whole: with normal (0, 0, 1), bounce 0.5 and velocity (3, 0, -4), the result is (1.5, 0, 2).
void NiPSysPlanarCollider::Resolve(float t1, NiPSysData* data, std::uint16_t index)
{
    if (!data || !data->GetParticleStates() || index >= data->GetActiveVertexCount())
        return;
    NiPoint3& v = data->GetParticleStates()[index].m_kVelocity;
    const float vn = v.Dot(m_kNormal);
    if (m_fCollisionTime == t1 && vn < 0.001f)
        v = v - m_kNormal * vn;
    else
        v = (v - m_kNormal * (2.0f * vn)) * m_fBounce;
    // Runs after the velocity is rewritten in place, so the base part works with the new one.
    NiPSysCollider::Resolve(t1, data, index);
}

NiObject* NiPSysPlanarCollider::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysPlanarCollider;
    CopyMembers(clone, context);
    // Still the original's object here; FinishClone exchanges it once the clone map can be
    // consulted.
    clone->m_pkColliderObject = m_pkColliderObject;
    clone->m_fWidth = m_fWidth;
    clone->m_fHeight = m_fHeight;
    clone->m_kXAxis = m_kXAxis;
    clone->m_kYAxis = m_kYAxis;
    return clone;
}

void NiPSysPlanarCollider::FinishClone(NiCloneContext& context)
{
    NiPSysCollider::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysPlanarCollider*>(copy)->m_pkColliderObject =
            NiPSysModifier::ClonedObject(context, m_pkColliderObject);
}

// Reads in the order SaveBinary writes. The link comes as an ID only, and the pointer is filled in
// by ResolveLinks.
void NiPSysPlanarCollider::LoadBinary(NiSceneStream& stream)
{
    NiPSysCollider::LoadBinary(stream);
    stream.ReadLinkID();
    stream.ReadFloat(m_fWidth);
    stream.ReadFloat(m_fHeight);
    stream.ReadFloats(&m_kXAxis.x, 3);
    stream.ReadFloats(&m_kYAxis.x, 3);
}

void NiPSysPlanarCollider::ResolveLinks(NiSceneStream& stream)
{
    // The base class takes its links first, matching the order in which the IDs were read.
    NiPSysCollider::ResolveLinks(stream);
    stream.NextPlainLink(m_pkColliderObject, "collider object");
}

void NiPSysPlanarCollider::SaveBinary(NiSceneStream& stream)
{
    NiPSysCollider::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkColliderObject);
    stream.WriteFloat(m_fWidth);
    stream.WriteFloat(m_fHeight);
    stream.WriteFloats(&m_kXAxis.x, 3);
    stream.WriteFloats(&m_kYAxis.x, 3);
}

bool NiPSysPlanarCollider::IsEqual(const NiObject* other) const
{
    if (!NiPSysCollider::IsEqual(other))
        return false;
    // The cast relies on the base comparison having rejected objects of other classes. The
    // prepared shape is left out, as it derives from the fields compared here.
    const auto* o = static_cast<const NiPSysPlanarCollider*>(other);
    return NiPSysModifier::SameObjects(m_pkColliderObject, o->m_pkColliderObject) &&
           m_fWidth == o->m_fWidth && m_fHeight == o->m_fHeight && m_kXAxis == o->m_kXAxis &&
           m_kYAxis == o->m_kYAxis;
}

void NiPSysPlanarCollider::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysCollider::DescribeFields(strings);
    strings.Add(
        NewViewerTextString("Collider Object", m_pkColliderObject ? m_pkColliderObject->GetName() : "None"));
    strings.Add(NewViewerFloatString("Width", m_fWidth));
    strings.Add(NewViewerFloatString("Height", m_fHeight));
    strings.Add(m_kXAxis.ViewerString("X-Axis"));
    strings.Add(m_kYAxis.ViewerString("Y-Axis"));
}
