/*
 * Bounces particles off a sphere, with the test done in the particle system's space. Prepare
 * brings the sphere into that space and caches its centre and radius, FindImpact solves for the
 * moment a particle's straight path meets the surface, and Resolve mirrors the velocity about the
 * normal at the collision point. So Prepare has to run before the other two, and Resolve belongs
 * after the FindImpact that reported the hit.
 */
#include "engine/particles/NiPSysSphericalCollider.h"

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

NI_IMPLEMENT_CLASS_INFO(NiPSysSphericalCollider, NiPSysCollider)

namespace
{
constexpr std::uint32_t kV10_0_1_19 = NiSceneStream::MakeVersion(10, 0, 1, 19);
// Closer to the surface than this (in squared units) counts as on it.
constexpr float kOnSurface = 0.001f;
} // namespace

NiPSysSphericalCollider::NiPSysSphericalCollider() = default;

NiPSysSphericalCollider::NiPSysSphericalCollider(float bounce, bool spawnOnCollide, bool dieOnCollide,
                                                 NiPSysSpawnModifier* spawnModifier,
                                                 NiAVObject* colliderObject, float radius)
    : NiPSysCollider(bounce, spawnOnCollide, dieOnCollide, spawnModifier), m_pkColliderObject(colliderObject),
      m_fRadius(radius)
{
}

// Example: with an unrotated object at x = 10 with scale 2, an unrotated, unscaled system at x = 4
// and a radius of 3, the cached centre is (6, 0, 0), the scaled radius 6 and its square 36.
void NiPSysSphericalCollider::Prepare()
{
    const NiParticleSystem* system = GetSystem();
    const NiPlacement systemWorld = system ? system->GetWorldPlacement() : NiPlacement();
    // Without an object the sphere sits at the world origin.
    const NiPlacement objectWorld =
        m_pkColliderObject ? m_pkColliderObject->GetWorldPlacement() : NiPlacement();
    // The inverse and the product are worked out again only when one of the placements differs
    // from the last one seen, or on the first call.
    if (!m_bPrepared || objectWorld != m_kLastObjectWorld || systemWorld != m_kLastSystemWorld)
    {
        NiPlacement systemInverse;
        systemWorld.Invert(systemInverse);
        const NiPlacement frame = systemInverse * objectWorld;
        m_kCenter = frame.m_kTranslate;
        m_fScaledRadius = frame.m_fScale * m_fRadius;
        m_fRadiusSqr = m_fScaledRadius * m_fScaledRadius;
        m_kLastObjectWorld = objectWorld;
        m_kLastSystemWorld = systemWorld;
        m_bPrepared = true;
    }
    PrepareRest();
}

// Solves for the time b after t0 at which p + v * b lies on the sphere. Example: centre 0, radius
// 1, p = (-3, 0, 0) and v = (2, 0, 0) give u = 6, speedSqr = 4, closest = 1.5, m = 0 and half =
// 0.5, so b = 1 and the hit is at (-1, 0, 0).
NiPSysCollider* NiPSysSphericalCollider::FindImpact(float t0, float& impactTime, NiPSysData* data,
                                                    std::uint16_t index)
{
    NiPSysCollider* own = nullptr;
    if (data && data->GetVertices() && data->GetParticleStates() && index < data->GetActiveVertexCount())
    {
        const NiPoint3& p = data->GetVertices()[index];
        const NiPoint3& v = data->GetParticleStates()[index].m_kVelocity;
        const NiPoint3 d = p - m_kCenter;
        const float k = d.SqrLength() - m_fRadiusSqr;
        const bool inside = k < -kOnSurface;
        const bool outside = k > kOnSurface;
        const float u = -d.Dot(v);
        const float speedSqr = v.SqrLength();
        // A particle within the surface band is left out, so one that has just bounced is not hit
        // again on the spot. From outside, u <= 0 means it is at rest or moving away.
        if ((inside || outside) && !(outside && u <= 0.0f))
        {
            const float closest = u / speedSqr;
            const float m = (p + v * closest - m_kCenter).SqrLength();
            // From outside, a closest approach at or beyond the radius is a miss. From inside, m
            // cannot exceed the particle's own squared distance, so the root below stays real.
            if (!(outside && m >= m_fRadiusSqr))
            {
                const float half = std::sqrt((m_fRadiusSqr - m) / speedSqr);
                // The path cuts the sphere at closest - half and closest + half: a particle
                // outside meets the near cut first, one inside has just the far cut ahead.
                const float b = inside ? closest + half : closest - half;
                // Accepts a hit just when it comes before the earliest one known so far.
                if (b < impactTime - t0)
                {
                    Hit(t0 + b, p + v * b, impactTime);
                    own = this;
                }
            }
        }
    }
    return WithRestOfChain(own, t0, impactTime, data, index);
}

// Mirrors the velocity, then scales all of it by the bounce. Example: v = (2, 0, 0), n = (-1, 0,
// 0) and a bounce of 0.5 give (-1, 0, 0). Flipping n changes nothing, so hits from inside need no
// case of their own.
void NiPSysSphericalCollider::Resolve(float t1, NiPSysData* data, std::uint16_t index)
{
    if (!data || !data->GetParticleStates() || index >= data->GetActiveVertexCount())
        return;
    NiPoint3& v = data->GetParticleStates()[index].m_kVelocity;
    const NiPoint3 n = (m_kCollisionPoint - m_kCenter) / m_fScaledRadius;
    v = (v - n * (2.0f * v.Dot(n))) * m_fBounce;
    // Comes last, so that the base finds the mirrored velocity in the data.
    NiPSysCollider::Resolve(t1, data, index);
}

NiObject* NiPSysSphericalCollider::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysSphericalCollider;
    CopyMembers(clone, context);
    clone->m_pkColliderObject = m_pkColliderObject;
    clone->m_fRadius = m_fRadius;
    return clone;
}

// The clone still points at the source's collider object after MakeClone; here the pointer is
// exchanged through the clone map.
void NiPSysSphericalCollider::FinishClone(NiCloneContext& context)
{
    NiPSysCollider::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysSphericalCollider*>(copy)->m_pkColliderObject =
            NiPSysModifier::ClonedObject(context, m_pkColliderObject);
}

void NiPSysSphericalCollider::LoadBinary(NiSceneStream& stream)
{
    NiPSysCollider::LoadBinary(stream);
    stream.ReadLinkID();
    // Older streams hold no radius, so the member keeps the value it had, 1 in a new collider.
    if (stream.GetVersion() >= kV10_0_1_19)
        stream.ReadFloat(m_fRadius);
}

void NiPSysSphericalCollider::ResolveLinks(NiSceneStream& stream)
{
    NiPSysCollider::ResolveLinks(stream);
    stream.NextPlainLink(m_pkColliderObject, "collider object");
}

void NiPSysSphericalCollider::SaveBinary(NiSceneStream& stream)
{
    NiPSysCollider::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkColliderObject);
    stream.WriteFloat(m_fRadius);
}

bool NiPSysSphericalCollider::IsEqual(const NiObject* other) const
{
    if (!NiPSysCollider::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysSphericalCollider*>(other);
    return NiPSysModifier::SameObjects(m_pkColliderObject, o->m_pkColliderObject) &&
           m_fRadius == o->m_fRadius;
}

void NiPSysSphericalCollider::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysCollider::DescribeFields(strings);
    strings.Add(
        NewViewerTextString("Collider Object", m_pkColliderObject ? m_pkColliderObject->GetName() : "None"));
    strings.Add(NewViewerFloatString("Radius", m_fRadius));
}
