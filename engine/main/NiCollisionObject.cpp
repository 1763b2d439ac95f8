/*
 * Maintains the uncounted link from a collision object to its scene object and carries it through
 * saving, loading and comparison. Loading takes two passes: LoadBinary reads the link's id, and
 * ResolveLinks later turns it into the pointer. Both passes, like saving, handle the base class
 * part first, so links are taken up in the order they were read.
 */
#include "engine/main/NiCollisionObject.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiCollisionObject, NiObject)

NiCollisionObject::NiCollisionObject(NiAVObject* sceneObject)
{
    // While this constructor runs, the virtual call reaches this class's setter, even if a derived
    // class overrides it.
    SetSceneObject(sceneObject);
}

NiCollisionObject::~NiCollisionObject() = default;

void NiCollisionObject::SetSceneObject(NiAVObject* sceneObject)
{
    // Stored before calling the other side, which is called only while it doesn't point here yet,
    // so the mutual calls stop once both links agree. Null clears this side alone and doesn't
    // notify the previous scene object.
    m_pkSceneObject = sceneObject;
    if (sceneObject && sceneObject->GetCollisionObject() != this)
        sceneObject->SetCollisionObject(this);
}

void NiCollisionObject::Initialize(const InitRecord&) {}

void NiCollisionObject::Convert(std::uint32_t, void*) {}

void NiCollisionObject::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    stream.ReadLinkID();
}

void NiCollisionObject::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    stream.NextPlainLink(m_pkSceneObject, "scene object");
}

bool NiCollisionObject::RegisterForSave(NiSceneStream& stream)
{
    const bool registered = NiObject::RegisterForSave(stream);
    // The stream drops a link to a scene object the file does not hold, and a scene object
    // that goes clears the link, so the object followed is alive.
    if (registered && m_pkSceneObject)
        m_pkSceneObject->RegisterForSave(stream);
    return registered;
}

void NiCollisionObject::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkSceneObject);
}

bool NiCollisionObject::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* collision = static_cast<const NiCollisionObject*>(other);
    // Compares whether each has a scene object, not which one: two attached to different scene
    // objects still match here.
    return (m_pkSceneObject == nullptr) == (collision->m_pkSceneObject == nullptr);
}

void NiCollisionObject::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiCollisionObject"));
    DescribeExtraFields(strings);
}

void NiCollisionObject::DescribeExtraFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiCollisionObject"));
    strings.Add(NewViewerPointerString("m_pkSceneObject", m_pkSceneObject));
}

void NiCollisionObject::CopyMembers(NiCollisionObject* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
}
