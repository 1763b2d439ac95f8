/*
 * Advances a particle effect step by step and carries its modifiers through cloning, streaming and
 * comparison. UpdateSystem drives a step: it commits the particles added since the last one,
 * resets if asked or if time ran back, then hands the particle data to the active modifiers in
 * list order. Modifiers sit in two containers, a list sorted by order that sets the running
 * sequence and a map that finds them by name. AddModifier and RemoveModifier maintain both, while
 * a clone gets its list in CopyMembers and its map only in FinishClone.
 */
#include "engine/particles/NiParticleSystem.h"

#include <cstring>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysModifier.h"
#include "engine/particles/NiPSysModifierCtlr.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiParticleSystem, NiParticles)

namespace
{
// Emitters and spawners give a new particle its age at the moment they make it and its birth
// as its last step, so that the first step moves it from where it was born. The age modifier
// counts from the last step; particles made since the previous step therefore start from age 0
// there, or their age up to that moment would be counted twice.
void CountAgeFromBirth(NiPSysData& data, std::uint16_t first)
{
    NiParticleState* states = data.GetParticleStates();
    if (!states)
        return;
    // With 10 particles active before the commit and 13 after it, first is 10 and slots 10 to 12
    // are set to age 0; older slots keep theirs.
    for (std::uint16_t i = first; i < data.GetActiveVertexCount(); ++i)
        states[i].m_fAge = 0.0f;
}
} // namespace

NiParticleSystem::NiParticleSystem() = default;

NiParticleSystem::NiParticleSystem(NiPSysData* data, bool worldSpace)
    : NiParticles(data), m_bWorldSpace(worldSpace)
{
}

NiParticleSystem::~NiParticleSystem() = default;

void NiParticleSystem::AddModifier(NiPSysModifier* modifier)
{
    if (!modifier)
        return;
    // The list's references move while it shifts; this one keeps the newcomer alive.
    NiRefPtr<NiPSysModifier> hold(modifier);
    const std::uint32_t count = m_kModifierList.GetEndIndex();
    // Walks back from the end past every higher order, so a tie lands behind its equals: with
    // orders 1, 3, 5 a new 3 gets at = 2, giving 1, 3, 3, 5.
    std::uint32_t at = count;
    while (at > 0 && m_kModifierList.GetAt(at - 1)->GetOrder() > modifier->GetOrder())
        --at;
    // The append only makes room. The shift then runs from the last entry down, so that none is
    // overwritten before it has been copied.
    m_kModifierList.Add(modifier);
    for (std::uint32_t i = count; i > at; --i)
        m_kModifierList.SetAt(i, m_kModifierList.GetAt(i - 1));
    m_kModifierList.SetAt(at, modifier);
    m_kModifierMap.SetAt(modifier->GetName(), modifier);
    modifier->SetSystem(this);
}

void NiParticleSystem::RemoveModifier(NiPSysModifier* modifier)
{
    const std::uint32_t count = m_kModifierList.GetEndIndex();
    std::uint32_t at = 0;
    while (at < count && m_kModifierList.GetAt(at) != modifier)
        ++at;
    if (!modifier || at == count)
        return;
    // Keeps the modifier alive until it is out of both containers.
    NiRefPtr<NiPSysModifier> hold(modifier);
    modifier->SetSystem(nullptr);
    // A later modifier of the same name may have taken over the map entry and must stay findable,
    // so the entry goes only if it points at this modifier.
    NiPSysModifier* named = nullptr;
    if (m_kModifierMap.GetAt(modifier->GetName(), named) && named == modifier)
        m_kModifierMap.RemoveAt(modifier->GetName());
    // Closing the gap keeps the order and leaves no empty slot; the loops over this list use each
    // entry without a null test.
    for (std::uint32_t i = at; i + 1 < count; ++i)
        m_kModifierList.SetAt(i, m_kModifierList.GetAt(i + 1));
    m_kModifierList.RemoveAt(count - 1);
}

NiPSysModifier* NiParticleSystem::GetModifierByName(const char* name) const
{
    NiPSysModifier* modifier = nullptr;
    return m_kModifierMap.GetAt(name, modifier) ? modifier : nullptr;
}

NiPSysModifier* NiParticleSystem::GetModifierAt(std::uint32_t index) const
{
    return m_kModifierList.GetAt(index);
}

NiPSysData* NiParticleSystem::GetPSysData() const
{
    NiGeometryData* data = GetModelData();
    return NiIsOfClass(NiPSysData::ms_kClassInfo, data) ? static_cast<NiPSysData*>(data) : nullptr;
}

void NiParticleSystem::UpdateSystem(float time)
{
    NiPSysData* data = GetPSysData();
    if (data)
    {
        const std::uint16_t first = data->GetActiveVertexCount();
        data->ResolveAddedParticles();
        CountAgeFromBirth(*data, first);
    }
    // Comes after the commit, so a reset drops the particles just committed as well.
    if (m_bResetSystem || m_fLastUpdateTime > time)
    {
        ResetSystem();
        // Cleared only here: a direct call of ResetSystem leaves a pending request standing, and
        // the next step resets once more.
        m_bResetSystem = false;
    }
    // The first step after a start or reset has zero length: at time 12.5 the last update time
    // becomes 12.5 too.
    if (m_fLastUpdateTime == kNeverUpdated)
        m_fLastUpdateTime = time;
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
    {
        NiPSysModifier* modifier = m_kModifierList.GetAt(i);
        if (modifier->GetActive())
            modifier->Update(time, data);
    }
    if (data)
        data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK |
                            NiGeometryData::COLOR_MASK);
    // Stored after the loop, so that GetLastUpdateTime still returns the previous step's time
    // while the modifiers run.
    m_fLastUpdateTime = time;
}

void NiParticleSystem::ResetSystem()
{
    if (NiPSysData* data = GetPSysData())
    {
        data->SetActiveVertexCount(0);
        data->ClearAddedParticles();
    }
    m_fLastUpdateTime = kNeverUpdated;
    // Inactive modifiers are told of the reset too, although UpdateSystem passes them over.
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        m_kModifierList.GetAt(i)->ResetSimulation();
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        if (NiIsOfClass(NiPSysModifierCtlr::ms_kClassInfo, controller))
            static_cast<NiPSysModifierCtlr*>(controller)->OnSystemReset();
}

void NiParticleSystem::InitializeNewParticle(std::uint16_t index)
{
    NiPSysData* data = GetPSysData();
    // List order holds here as well, so a modifier finds the particle as those before it left it.
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        m_kModifierList.GetAt(i)->InitializeNewParticle(data, index);
}

void NiParticleSystem::SetUpdateFlags(bool& selective, bool, bool& rigid)
{
    // The stored flags are made to agree with these answers: selective update, transforms and
    // property controllers on, rigid off. Other flag bits are kept, and the unnamed argument has
    // no influence.
    selective = true;
    rigid = false;
    SetFlags(static_cast<std::uint16_t>(
        (GetFlags() | SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK | SELECTIVE_PROP_CONTROLLER_MASK) &
        ~SELECTIVE_RIGID_MASK));
}

void NiParticleSystem::PropagateDown(float time, bool runControllers)
{
    // Emitters read this frame's placements while the controllers run.
    ComputeWorldPlacement();
    NiParticles::PropagateDown(time, runControllers);
}

void NiParticleSystem::PropagateDownSelected(float time)
{
    if (GetSelectiveUpdateTransforms())
        ComputeWorldPlacement();
    NiParticles::PropagateDownSelected(time);
}

void NiParticleSystem::PropagateDownRigid(float time)
{
    if (GetSelectiveUpdateTransforms())
        ComputeWorldPlacement();
    NiParticles::PropagateDownRigid(time);
}

void NiParticleSystem::ComputeWorldPlacement()
{
    NiParticles::ComputeWorldPlacement();
    if (!m_bWorldSpace)
        return;
    // Only the scale survives, because the particles already hold world positions divided by it.
    // At a world scale of 2, a particle stored at (5, 0, 0) lands at (10, 0, 0) wherever the
    // parents have moved.
    NiPlacement world = GetWorldPlacement();
    world.m_kRotate = NiRotMatrix::IDENTITY;
    world.m_kTranslate = NiPoint3::ZERO;
    SetWorldPlacement(world);
}

void NiParticleSystem::ComputeWorldBound()
{
    NiParticles::ComputeWorldBound();
    if (!m_bWorldSpace)
        return;
    if (NiGeometryData* data = GetModelData())
    {
        // Scale alone is applied, to match ComputeWorldPlacement: centre (5, 0, 0) and radius 3 at
        // scale 2 give centre (10, 0, 0) and radius 6. Without data the bound from the base class
        // stands.
        const float scale = GetWorldScale();
        const NiBoundSphere& model = data->GetBound();
        SetWorldBound(NiBoundSphere(model.m_kCenter * scale, model.m_fRadius * scale));
    }
}

// --- cloning ----------------------------------------------------------------------------

NiObject* NiParticleSystem::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiParticleSystem;
    CopyMembers(clone, context);
    return clone;
}

void NiParticleSystem::CopyMembers(NiParticleSystem* clone, NiCloneContext& context)
{
    NiParticles::CopyMembers(clone, context);
    clone->m_bWorldSpace = m_bWorldSpace;
    clone->m_fLastUpdateTime = m_fLastUpdateTime;
    // Appended directly and not through AddModifier: copying in sequence keeps the order, ties
    // included, and the name map is left for FinishClone.
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        clone->m_kModifierList.Add(
            static_cast<NiPSysModifier*>(m_kModifierList.GetAt(i)->MakeClone(context)));
    // The particles are never shared between two systems.
    if (NiGeometryData* data = GetModelData())
    {
        NiObject* copy = nullptr;
        // No entry, or one that maps the data to itself, means there is no separate copy yet, so
        // one is made; a copy already made is reused.
        if (!context.m_kCloneMap.GetAt(data, copy) || copy == data)
            copy = data->MakeClone(context);
        clone->SetMeshData(static_cast<NiGeometryData*>(copy));
    }
}

void NiParticleSystem::FinishClone(NiCloneContext& context)
{
    NiParticles::FinishClone(context);
    NiObject* copy = nullptr;
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this)
        return;
    auto* clone = static_cast<NiParticleSystem*>(copy);
    // Each name is carried over with its modifier exchanged for the clone, so the modifiers must
    // have been cloned before this runs. An entry whose modifier has no clone is left out.
    NiHashMap::Pos pos = m_kModifierMap.GetFirstPos();
    while (pos)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kModifierMap.GetNext(pos, key, value);
        NiObject* modifierClone = nullptr;
        if (context.m_kCloneMap.GetAt(NiHashMap::FromWord<NiPSysModifier*>(value), modifierClone))
            clone->m_kModifierMap.SetAt(NiHashMap::FromWord<const char*>(key),
                                        static_cast<NiPSysModifier*>(modifierClone));
    }
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        m_kModifierList.GetAt(i)->FinishClone(context);
    if (NiGeometryData* data = GetModelData())
        data->FinishClone(context);
}

// --- streaming ----------------------------------------------------------------------------

void NiParticleSystem::LoadBinary(NiSceneStream& stream)
{
    NiParticles::LoadBinary(stream);
    m_bWorldSpace = stream.ReadBool();
    // Reads only the links; ResolveLinks takes them up later, after those of the base class.
    stream.ReadLinkIDList();
}

void NiParticleSystem::ResolveLinks(NiSceneStream& stream)
{
    NiParticles::ResolveLinks(stream);
    const std::uint32_t count = stream.NextLinkCount();
    // AddModifier sorts by order and files by name, so the modifiers need both loaded by now.
    // Saved ties return in their old sequence, since each newcomer goes behind its equals.
    for (std::uint32_t i = 0; i < count; ++i)
        if (NiPSysModifier* modifier = stream.NextLinkedObject<NiPSysModifier>())
            AddModifier(modifier);
}

bool NiParticleSystem::RegisterForSave(NiSceneStream& stream)
{
    if (!NiParticles::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        m_kModifierList.GetAt(i)->RegisterForSave(stream);
    return true;
}

void NiParticleSystem::SaveBinary(NiSceneStream& stream)
{
    NiParticles::SaveBinary(stream);
    stream.WriteBool(m_bWorldSpace);
    stream.WriteU32(m_kModifierList.GetEndIndex());
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        stream.WriteLinkIndex(m_kModifierList.GetAt(i));
}

bool NiParticleSystem::MapMatches(const NiParticleSystem& other) const
{
    NiHashMap::Pos pos = m_kModifierMap.GetFirstPos();
    while (pos)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kModifierMap.GetNext(pos, key, value);
        const NiPSysModifier* theirs = other.GetModifierByName(NiHashMap::FromWord<const char*>(key));
        if (!theirs || !NiHashMap::FromWord<NiPSysModifier*>(value)->IsEqual(theirs))
            return false;
    }
    return true;
}

bool NiParticleSystem::IsEqual(const NiObject* other) const
{
    if (!NiParticles::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiParticleSystem*>(other);
    if (m_bWorldSpace != o->m_bWorldSpace)
        return false;
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
    {
        const NiPSysModifier* mine = m_kModifierList.GetAt(i);
        // Matched by name and not by position, so a different sequence of the same modifiers does
        // not make the systems unequal.
        const NiPSysModifier* theirs = o->GetModifierByName(mine->GetName());
        if (!theirs || !mine->IsEqual(theirs))
            return false;
    }
    return MapMatches(*o);
}

void NiParticleSystem::DescribeFields(NiViewerStringArray& strings) const
{
    NiParticles::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiParticleSystem"));
    strings.Add(NewViewerBoolString("World Space", m_bWorldSpace));
    for (std::uint32_t i = 0; i < m_kModifierList.GetEndIndex(); ++i)
        m_kModifierList.GetAt(i)->DescribeFields(strings);
}
