/*
 * Resolves names to scene objects through a map that fills itself from lookups below the scene
 * root. Explicit entries and looked-up ones share that map and are treated alike. Cloning takes
 * two steps: an empty palette is made first, and its root and entries are filled in later from the
 * clone map. Loading and saving carry the root link followed by name and link pairs.
 */
#include "engine/main/NiDefaultAVObjectPalette.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiDefaultAVObjectPalette, NiAVObjectPalette)

NiDefaultAVObjectPalette::NiDefaultAVObjectPalette(NiAVObject* scene) : m_kMap(37, true), m_pkScene(scene) {}

NiDefaultAVObjectPalette::~NiDefaultAVObjectPalette() = default;

NiAVObject* NiDefaultAVObjectPalette::GetAVObject(const char* name)
{
    NiAVObject* object = nullptr;
    if (m_kMap.GetAt(name, object))
    {
        // Entries are not counted: the object must still live.
        assert(!object || object->GetRefCount() > 0);
        return object;
    }
    // Only a miss reaches the scene search. A name that is not found is not cached, so it is
    // searched for again next time and can succeed once the object has been attached.
    if (!name || !m_pkScene)
        return nullptr;
    object = m_pkScene->FindByName(name);
    if (object)
        m_kMap.SetAt(name, object);
    return object;
}

// A null object removes the entry, after which GetAVObject searches the scene for that name again.
void NiDefaultAVObjectPalette::SetAVObject(const char* name, NiAVObject* object)
{
    if (object)
        m_kMap.SetAt(name, object);
    else
        m_kMap.RemoveAt(name);
}

void NiDefaultAVObjectPalette::SetScene(NiAVObject* scene)
{
    // Changes only where later misses are searched; names already in the map keep their objects.
    m_pkScene = scene;
}

NiAVObject* NiDefaultAVObjectPalette::GetScene() const
{
    return m_pkScene;
}

NiObject* NiDefaultAVObjectPalette::MakeClone(NiCloneContext& context)
{
    // Starts with no scene and no entries; pointers to the originals must not leak into the copy.
    auto* clone = new NiDefaultAVObjectPalette;
    CopyMembers(clone, context);
    return clone;
}

// Needs the clone map to hold the copied objects already. Entries whose object was not cloned are
// left out, and a root that was not cloned becomes null.
void NiDefaultAVObjectPalette::FinishClone(NiCloneContext& context)
{
    NiAVObjectPalette::FinishClone(context);
    NiObject* found = nullptr;
    if (!context.m_kCloneMap.GetAt(this, found) || !found)
        return;
    auto* clone = static_cast<NiDefaultAVObjectPalette*>(found);
    NiObject* copy = nullptr;
    clone->m_pkScene =
        m_pkScene && context.m_kCloneMap.GetAt(m_pkScene, copy) ? static_cast<NiAVObject*>(copy) : nullptr;
    for (NiHashMap::Pos pos = m_kMap.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kMap.GetNext(pos, key, value);
        copy = nullptr;
        if (context.m_kCloneMap.GetAt(NiHashMap::FromWord<NiAVObject*>(value), copy) && copy)
            clone->m_kMap.SetAt(NiHashMap::FromWord<const char*>(key), static_cast<NiAVObject*>(copy));
    }
}

void NiDefaultAVObjectPalette::LoadBinary(NiSceneStream& stream)
{
    NiAVObjectPalette::LoadBinary(stream);
    stream.ReadPlainLinkNow(m_pkScene, "scene");
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // Each entry takes at least a name length and a link.
    if (!stream.CheckCount(count, 8))
        return;
    std::vector<std::pair<std::string, NiAVObject*>> entries;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        char* name = stream.ReadString();
        NiAVObject* object = stream.ReadLinkNow<NiAVObject>(true);
        // Pairs lacking a name or an object are dropped, so a later save may write a smaller count
        // than was read. The name is copied into the entry before its buffer is freed.
        if (name && object)
            entries.emplace_back(name, object);
        delete[] name;
    }
    // Entered last first, the map walks them in file order again, so that a palette saves
    // as it was read.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        m_kMap.SetAt(entry->first.c_str(), entry->second);
}

void NiDefaultAVObjectPalette::SaveBinary(NiSceneStream& stream)
{
    NiAVObjectPalette::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkScene);
    stream.WriteU32(m_kMap.GetCount());
    for (NiHashMap::Pos pos = m_kMap.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kMap.GetNext(pos, key, value);
        stream.WriteString(NiHashMap::FromWord<const char*>(key));
        stream.WriteLinkIndex(NiHashMap::FromWord<NiAVObject*>(value));
    }
}

// Palettes are equal when the base parts and counts match and the other palette can resolve each
// name held here; the objects themselves are not compared.
bool NiDefaultAVObjectPalette::IsEqual(const NiObject* other) const
{
    if (!NiAVObjectPalette::IsEqual(other))
        return false;
    // The cast is needed because GetAVObject may add a name it finds to the other palette's map.
    // The counts are therefore compared before the loop.
    auto* palette =
        const_cast<NiDefaultAVObjectPalette*>(static_cast<const NiDefaultAVObjectPalette*>(other));
    if (m_kMap.GetCount() != palette->m_kMap.GetCount())
        return false;
    for (NiHashMap::Pos pos = m_kMap.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kMap.GetNext(pos, key, value);
        if (!palette->GetAVObject(NiHashMap::FromWord<const char*>(key)))
            return false;
    }
    return true;
}

void NiDefaultAVObjectPalette::DescribeFields(NiViewerStringArray& strings) const
{
    NiAVObjectPalette::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiDefaultAVObjectPalette"));
}
