/*
 * Holds what all colliders of a chain share: the record of an impact, its effect on the particle,
 * and cloning, loading, saving and comparing. A subclass supplies the shape test, notes a hit
 * through Hit and passes the search on through WithRestOfChain; the collider that wins the search
 * is then asked to Resolve. Each collider has room for one impact, so Resolve must run before the
 * next particle is tested. Work on the whole chain recurses through m_spNext, so the chain has to
 * end in null.
 */
#include "engine/particles/NiPSysCollider.h"

#include <algorithm>
#include <vector>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysColliderManager.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysCollider, NiObject)

NiPSysCollider::NiPSysCollider() = default;

// The spawn modifier is kept as a plain pointer and is not held alive from here. The manager stays
// null until SetManager is called, and until then GetSystem answers null.
NiPSysCollider::NiPSysCollider(float bounce, bool spawnOnCollide, bool dieOnCollide,
                               NiPSysSpawnModifier* spawnModifier)
    : m_fBounce(bounce), m_bSpawnOnCollide(spawnOnCollide), m_bDieOnCollide(dieOnCollide),
      m_pkSpawnModifier(spawnModifier)
{
}

NiPSysCollider::~NiPSysCollider() = default;

// Walks from next to the end of its chain looking for this collider. With A -> B, B.SetNext(A)
// meets B on the way and is refused, leaving the old link in place. Null is accepted and ends the
// chain here.
bool NiPSysCollider::SetNext(NiPSysCollider* next)
{
    for (const NiPSysCollider* c = next; c; c = c->m_spNext)
        if (c == this)
            return false;
    m_spNext = next;
    return true;
}

NiParticleSystem* NiPSysCollider::GetSystem() const
{
    return m_pkManager ? m_pkManager->GetSystem() : nullptr;
}

// Meant to follow this collider's own test, when impactTime already holds its hit. With t0 1.0 and
// a limit of 1.1, an own hit at 1.06 leaves the rest of the chain only 1.0 to 1.06 to search; a
// strike at 1.03 there replaces own.
NiPSysCollider* NiPSysCollider::WithRestOfChain(NiPSysCollider* own, float t0, float& impactTime,
                                                NiPSysData* data, std::uint16_t index)
{
    NiPSysCollider* later = m_spNext ? m_spNext->FindImpact(t0, impactTime, data, index) : nullptr;
    return later ? later : own;
}

// The lowered impactTime is the limit for the colliders asked next, while the two members keep the
// impact for Resolve. They stay set even when a later collider wins.
void NiPSysCollider::Hit(float time, const NiPoint3& point, float& impactTime)
{
    impactTime = time;
    m_fCollisionTime = time;
    m_kCollisionPoint = point;
}

void NiPSysCollider::PrepareRest()
{
    if (m_spNext)
        m_spNext->Prepare();
}

void NiPSysCollider::Resolve(float t1, NiPSysData* data, std::uint16_t index)
{
    if (!data || !data->GetVertices() || index >= data->GetActiveVertexCount())
        return;
    data->GetVertices()[index] = m_kCollisionPoint;
    // Children leave from where and when their parent struck, before it may die.
    if (m_bSpawnOnCollide && m_pkSpawnModifier)
        m_pkSpawnModifier->SpawnParticles(t1, m_fCollisionTime, index, GetSystem());
    // Removal moves the last live particle into slot index, so after this the index no longer
    // means the particle that struck.
    if (m_bDieOnCollide)
        data->RemoveParticle(index);
}

void NiPSysCollider::CopyMembers(NiPSysCollider* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    clone->m_fBounce = m_fBounce;
    clone->m_bSpawnOnCollide = m_bSpawnOnCollide;
    clone->m_bDieOnCollide = m_bDieOnCollide;
    // Both plain pointers still name the original's objects here; FinishClone replaces them in a
    // second pass, when the copies can be looked up.
    clone->m_pkSpawnModifier = m_pkSpawnModifier;
    clone->m_pkManager = m_pkManager;
    if (m_spNext)
        clone->m_spNext = static_cast<NiPSysCollider*>(m_spNext->MakeClone(context));
}

// Runs on the original, not on the copy: it finds its own copy in the clone map and corrects the
// pointers there, then lets the rest of the chain do the same.
void NiPSysCollider::FinishClone(NiCloneContext& context)
{
    NiObject::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
    {
        auto* clone = static_cast<NiPSysCollider*>(copy);
        clone->m_pkSpawnModifier = static_cast<NiPSysSpawnModifier*>(
            NiPSysModifier::ClonedObject(context, static_cast<NiObject*>(m_pkSpawnModifier)));
        clone->m_pkManager = static_cast<NiPSysColliderManager*>(
            NiPSysModifier::ClonedObject(context, static_cast<NiObject*>(m_pkManager)));
    }
    if (m_spNext)
        m_spNext->FinishClone(context);
}

void NiPSysCollider::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    stream.ReadFloat(m_fBounce);
    m_bSpawnOnCollide = stream.ReadBool();
    m_bDieOnCollide = stream.ReadBool();
    // The links are, in order, spawn modifier, manager and next collider. ResolveLinks and
    // SaveBinary keep the same order, so the three methods must change together.
    stream.ReadLinkID();
    stream.ReadLinkID();
    stream.ReadLinkID();
}

void NiPSysCollider::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    stream.NextPlainLink(m_pkSpawnModifier, "spawn modifier");
    stream.NextPlainLink(m_pkManager, "collider manager");
    m_spNext = stream.NextLinkedObject<NiPSysCollider>();
}

void NiPSysCollider::AfterResolveLinks(NiSceneStream& stream)
{
    NiObject::AfterResolveLinks(stream);
    std::vector<const NiPSysCollider*> seen{this};
    for (NiPSysCollider* c = this; c->m_spNext; c = c->m_spNext)
    {
        // For A -> B -> C -> B the walk stands at C, finds B in seen and clears C's link, which
        // leaves A -> B -> C. Uncut, recursive calls such as Prepare would never return.
        if (std::find(seen.begin(), seen.end(), c->m_spNext.Get()) != seen.end())
        {
            NiOutputDebugString(
                "NiPSysCollider: the collider chain leads back into itself; it is cut there.\n");
            c->m_spNext = nullptr;
            break;
        }
        seen.push_back(c->m_spNext);
    }
}

bool NiPSysCollider::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    if (m_spNext)
        m_spNext->RegisterForSave(stream);
    return true;
}

void NiPSysCollider::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteFloat(m_fBounce);
    stream.WriteBool(m_bSpawnOnCollide);
    stream.WriteBool(m_bDieOnCollide);
    stream.WriteLinkIndex(m_pkSpawnModifier);
    stream.WriteLinkIndex(m_pkManager);
    stream.WriteLinkIndex(m_spNext);
}

bool NiPSysCollider::IsEqual(const NiObject* other) const
{
    // The base comparison must pass before the cast below. Managers are compared only by presence,
    // as a manager's own IsEqual compares its colliders in turn.
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysCollider*>(other);
    return m_fBounce == o->m_fBounce && m_bSpawnOnCollide == o->m_bSpawnOnCollide &&
           m_bDieOnCollide == o->m_bDieOnCollide &&
           NiPSysModifier::SameObjects(m_pkSpawnModifier, o->m_pkSpawnModifier) &&
           (m_pkManager == nullptr) == (o->m_pkManager == nullptr) &&
           NiPSysModifier::SameObjects(m_spNext, o->m_spNext);
}

void NiPSysCollider::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysCollider"));
    strings.Add(NewViewerFloatString("Bounce", m_fBounce));
    strings.Add(NewViewerBoolString("Spawn on Collide", m_bSpawnOnCollide));
    strings.Add(NewViewerBoolString("Die on Collide", m_bDieOnCollide));
    strings.Add(
        NewViewerTextString("Spawn Modifier", m_pkSpawnModifier ? m_pkSpawnModifier->GetName() : "None"));
    strings.Add(NewViewerPointerString("Manager", m_pkManager));
    if (m_spNext)
        m_spNext->DescribeFields(strings);
}
