/*
 * Holds the state shared by particle modifiers: an owned name, an order, an active flag and an
 * uncounted pointer to the owning system. The owner is neither copied nor restored from a file
 * here; cloning remaps it in FinishClone, and after loading it waits for the system to set it. The
 * static helpers give derived classes one way to convert placements, find clones and compare
 * linked objects.
 */
#include "engine/particles/NiPSysModifier.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysModifier, NiObject)

NiPSysModifier::NiPSysModifier() = default;

NiPSysModifier::NiPSysModifier(const char* name, std::uint32_t order)
    : m_pcName(NiCopyText(name)), m_uiOrder(order)
{
}

NiPSysModifier::~NiPSysModifier()
{
    delete[] m_pcName;
}

void NiPSysModifier::InitializeNewParticle(NiPSysData*, std::uint16_t) {}

void NiPSysModifier::ResetSimulation() {}

void NiPSysModifier::SetActive(bool active)
{
    m_bActive = active;
}

void NiPSysModifier::SetName(const char* name)
{
    // The copy is made before the old text is freed, so passing this modifier's own GetName()
    // works.
    char* copy = NiCopyText(name);
    delete[] m_pcName;
    m_pcName = copy;
}

void NiPSysModifier::CopyMembers(NiPSysModifier* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    // The clone gets its own text, since each destructor frees its name. The owner is left out and
    // stays null until FinishClone.
    clone->SetName(m_pcName);
    clone->m_uiOrder = m_uiOrder;
    clone->m_bActive = m_bActive;
}

void NiPSysModifier::FinishClone(NiCloneContext& context)
{
    NiObject::FinishClone(context);
    NiObject* copy = nullptr;
    // This runs on the original; the clone map leads to the copy that needs its owner set.
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this)
        return;
    NiObject* system = nullptr;
    // Keeping the original system here would tie the clone to a system that does not list it, so
    // an owner that was not cloned becomes null.
    static_cast<NiPSysModifier*>(copy)->m_pkSystem =
        m_pkSystem && context.m_kCloneMap.GetAt(m_pkSystem, system) ? static_cast<NiParticleSystem*>(system)
                                                                    : nullptr;
}

void NiPSysModifier::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    delete[] m_pcName;
    m_pcName = stream.ReadString();
    stream.ReadU32(m_uiOrder);
    // The owner's link is read to keep the stream in step, and ResolveLinks then steps over it.
    stream.ReadLinkID();
    m_bActive = stream.ReadBool();
}

void NiPSysModifier::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    // The owner is set when the system takes the modifier.
    stream.NextLinkedObject<NiObject>(true);
}

void NiPSysModifier::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    // The fields must be written in the order in which LoadBinary reads them.
    stream.WriteString(m_pcName);
    stream.WriteU32(m_uiOrder);
    stream.WriteLinkIndex(m_pkSystem);
    stream.WriteBool(m_bActive);
}

bool NiPSysModifier::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysModifier*>(other);
    // The owner takes no part, so modifiers of two different systems can be equal. Both names must
    // be present for a match.
    return m_pcName && o->m_pcName && std::strcmp(m_pcName, o->m_pcName) == 0 && m_uiOrder == o->m_uiOrder &&
           m_bActive == o->m_bActive;
}

void NiPSysModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysModifier"));
    strings.Add(NewViewerTextString("Name", m_pcName));
    strings.Add(NewViewerUIntString("Order", m_uiOrder));
    strings.Add(NewViewerBoolString("Active", m_bActive));
}

NiPlacement NiPSysModifier::ObjectToSystem(const NiParticleSystem* system, const NiAVObject& object)
{
    if (!system)
        return object.GetWorldPlacement();
    NiPlacement systemInverse;
    // Going through world space: with no rotation and unit scales, a system at x = 10 and an
    // object at x = 12 give a translation of x = 2.
    system->GetWorldPlacement().Invert(systemInverse);
    return systemInverse * object.GetWorldPlacement();
}

NiPlacement NiPSysModifier::ObjectToSystem(const NiAVObject& object) const
{
    return ObjectToSystem(m_pkSystem, object);
}

NiObject* NiPSysModifier::ClonedObject(NiCloneContext& context, NiObject* object)
{
    NiObject* copy = nullptr;
    // Falling back to the object itself lets a clone go on sharing whatever lies outside the
    // cloned graph.
    return object && context.m_kCloneMap.GetAt(object, copy) ? copy : object;
}

NiAVObject* NiPSysModifier::ClonedObject(NiCloneContext& context, NiAVObject* object)
{
    // The cast to NiObject* selects the other overload; without it this function would call itself
    // without end.
    return static_cast<NiAVObject*>(ClonedObject(context, static_cast<NiObject*>(object)));
}

bool NiPSysModifier::SameObjects(const NiObject* a, const NiObject* b)
{
    if (!a || !b)
        return !a && !b;
    // An object above the system (a gravity object on the effect's root) leads back into
    // this comparison; the comparison already under way decides for it.
    thread_local std::vector<const NiObject*> comparing;
    // Only the left object is looked up, in a list kept per thread, so comparisons on other
    // threads do not interfere.
    if (std::find(comparing.begin(), comparing.end(), a) != comparing.end())
        return true;
    comparing.push_back(a);
    const bool same = a->IsEqual(b);
    // Removed once decided, so a later comparison of the same object is carried out in full.
    comparing.pop_back();
    return same;
}
