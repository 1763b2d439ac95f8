/*
 * Keeps the two node lists of an effect and streams, compares and describes its common part.
 * Attaching and detaching change the effect's own list first and then tell the node, which lets
 * the two sides call each other without endless recursion. Links to unaffected objects load in two
 * steps: LoadBinary reads the ids and ResolveLinks turns them into pointers once the objects can
 * be looked up.
 */
#include "engine/main/NiDynamicEffect.h"

#include <atomic>
#include <cstdio>

#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiDynamicEffect, NiAVObject)

namespace
{
std::atomic<std::uint32_t> g_effectIndex{1};
} // namespace

// The atomic counter gives effects made on different threads different indices. It starts at 1 and
// the constructor adds one more, so the first effect gets index 2.
NiDynamicEffect::NiDynamicEffect() : m_uiIndex(g_effectIndex.fetch_add(1) + 1) {}

NiDynamicEffect::~NiDynamicEffect()
{
    // Attached nodes hold references, so none is left by now; nothing is called back on
    // an object that is going away.
    while (!m_kAffectedNodes.IsEmpty())
        m_kAffectedNodes.RemoveHead();
    m_kUnaffectedNodes.RemoveAll();
}

void NiDynamicEffect::AttachAffectedNode(NiNode* node)
{
    if (!node || m_kAffectedNodes.Contains(node))
        return;
    // The node is entered before it is told, so a call back into this method finds it in the list
    // and returns.
    m_kAffectedNodes.AddHead(node);
    node->AttachEffect(this);
}

void NiDynamicEffect::DetachAffectedNode(NiNode* node)
{
    // Remove doubles as the membership test: a node that is not in the list is not called, which
    // also ends a call back from DetachEffect.
    if (!node || !m_kAffectedNodes.Remove(node))
        return;
    node->DetachEffect(this);
}

void NiDynamicEffect::DetachAllAffectedNodes()
{
    // DetachAffectedNode takes the head out of the list, and that is what moves this loop on.
    // Reading the head afresh avoids holding a list position across the call to the node.
    while (NiNode* node = m_kAffectedNodes.GetHead())
        DetachAffectedNode(node);
}

void NiDynamicEffect::AddUnaffectedNode(NiAVObject* object)
{
    if (object && !m_kUnaffectedNodes.Contains(object))
        m_kUnaffectedNodes.AddTail(object);
}

void NiDynamicEffect::RemoveUnaffectedNode(NiAVObject* object)
{
    m_kUnaffectedNodes.Remove(object);
}

bool NiDynamicEffect::IsUnaffectedNode(const NiAVObject* object) const
{
    return object && m_kUnaffectedNodes.Contains(object);
}

void NiDynamicEffect::LoadBinary(NiSceneStream& stream)
{
    NiAVObject::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    if (version >= NiSceneStream::MakeVersion(10, 1, 0, 102))
        m_bOn = stream.ReadBool();
    if (version < NiSceneStream::MakeVersion(4, 1, 0, 0))
    {
        std::uint32_t count = 0;
        stream.ReadU32(count);
        std::uint32_t ignored = 0;
        if (stream.CheckCount(count, 4))
            for (std::uint32_t i = 0; i < count; ++i)
                stream.ReadU32(ignored);
    }
    // This version test must match the one in ResolveLinks, or that method would take links that
    // belong to another object.
    if (version >= NiSceneStream::MakeVersion(10, 0, 1, 14))
        stream.ReadLinkIDList();
}

void NiDynamicEffect::ResolveLinks(NiSceneStream& stream)
{
    NiAVObject::ResolveLinks(stream);
    if (stream.GetVersion() < NiSceneStream::MakeVersion(10, 0, 1, 14))
        return;
    const std::uint32_t count = stream.NextLinkCount();
    // Links come back in the order they were read. AddUnaffectedNode drops null results and
    // duplicates, so the list can end up shorter than count.
    for (std::uint32_t i = 0; i < count; ++i)
        AddUnaffectedNode(stream.NextLinkedObject<NiAVObject>(true));
}

// Writes the switch, then the count and links, without looking at the version. The order mirrors
// the newest branch of LoadBinary. Affected nodes are not written here.
void NiDynamicEffect::SaveBinary(NiSceneStream& stream)
{
    NiAVObject::SaveBinary(stream);
    stream.WriteBool(m_bOn);
    stream.WriteU32(m_kUnaffectedNodes.GetSize());
    // GetNext returns the current entry and advances pos, so the loop has no step of its own.
    for (NiListPos pos = m_kUnaffectedNodes.GetHeadPos(); pos;)
        stream.WriteLinkIndex(NiPlainPtrList<NiAVObject>::GetNext(pos));
}

bool NiDynamicEffect::IsEqual(const NiObject* other) const
{
    if (!NiAVObject::IsEqual(other))
        return false;
    const auto* effect = static_cast<const NiDynamicEffect*>(other);
    // The lists are compared by length, not by entry: two effects with different nodes but equal
    // counts pass this test.
    return m_kAffectedNodes.GetSize() == effect->m_kAffectedNodes.GetSize() &&
           m_kUnaffectedNodes.GetSize() == effect->m_kUnaffectedNodes.GetSize();
}

void NiDynamicEffect::DescribeFields(NiViewerStringArray& strings) const
{
    NiAVObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiDynamicEffect"));
    if (m_kAffectedNodes.IsEmpty())
        return;
    char label[40];
    int number = 0;
    for (NiListPos pos = m_kAffectedNodes.GetHeadPos(); pos; ++number)
    {
        std::snprintf(label, sizeof(label), "affected node[%d]", number);
        strings.Add(NewViewerPointerString(label, NiPlainPtrList<NiNode>::GetNext(pos)));
    }
    for (NiListPos pos = m_kUnaffectedNodes.GetHeadPos(); pos; ++number)
    {
        std::snprintf(label, sizeof(label), "unaffected node[%d]", number);
        strings.Add(NewViewerPointerString(label, NiPlainPtrList<NiAVObject>::GetNext(pos)));
    }
}

void NiDynamicEffect::CopyMembers(NiDynamicEffect* clone, NiCloneContext& context)
{
    NiAVObject::CopyMembers(clone, context);
    clone->m_bOn = m_bOn;
    clone->m_uiRevision = m_uiRevision;
}
