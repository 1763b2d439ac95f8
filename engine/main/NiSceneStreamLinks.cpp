// The links between the objects of a load: resolving link ids against the object table, the
// counted references each object takes measured around its calls (so that no cycle of
// counted references is closed), plain links nothing holds, and handing the table's
// references over at the end.
#include "engine/main/NiSceneStream.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/main/NiObject.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSceneStreamInternals.h"
#include "platform/win32/Win32.h"

namespace
{
void ReportWrongLinkClass(const NiObject* object, const NiClassInfo& expected)
{
    const std::string record = std::string("NIF link to a ") + object->GetTypeRecord()->GetName() + " where a " +
                               expected.GetName() + " belongs; the link is dropped.\n";
    win32::OutputDebugStringA(record);
}
} // namespace

NiObject* NiSceneStream::ResolveCounted(std::uint32_t id, const NiClassInfo& expected, bool plain)
{
    if (id == kNullLink || id >= m_kObjects.GetEndIndex())
        return nullptr;
    NiObject* object = m_kObjects.GetAt(id);
    if (!object)
        return nullptr;
    LinkGraph& graph = *m_pkGraph;
    if (!graph.IsLinkClass(expected, object))
    {
        ReportWrongLinkClass(object, expected);
        return nullptr;
    }
    if (plain || graph.holder == LinkGraph::kNoHolder)
        return object;
    if (id == graph.holder || (graph.HasEdges(id) && ReachesHolder(id, graph.holder)))
    {
        const std::string record = std::string("NIF link from a ") +
                                   m_kObjects.GetAt(graph.holder)->GetTypeRecord()->GetName() + " to a " +
                                   object->GetTypeRecord()->GetName() +
                                   " would close a cycle of counted references; the link is dropped.\n";
        win32::OutputDebugStringA(record);
        return nullptr;
    }
    // Measured from its first link in the call (a node can link thousands of children).
    if (graph.pendingMark[id] == graph.call)
        return object;
    graph.pendingMark[id] = graph.call;
    graph.pending.push_back({id, object->GetRefCount()});
    return object;
}

NiObject* NiSceneStream::NextLinkedObject(const NiClassInfo& expected)
{
    return NextLinkedObject(expected, false);
}

NiObject* NiSceneStream::NextLinkedObject(const NiClassInfo& expected, bool plain)
{
    if (m_uiLinkCursor >= m_kLinkIds.GetSize())
    {
        // A class took back more than it queued.
        m_bShortRead = true;
        return nullptr;
    }
    const auto id = static_cast<std::uint32_t>(m_kLinkIds.GetAt(m_uiLinkCursor++));
    return ResolveCounted(id, expected, plain);
}

std::uint32_t NiSceneStream::NextLinkCount()
{
    if (m_uiCountCursor >= m_kLinkCounts.GetSize())
    {
        m_bShortRead = true;
        return 0;
    }
    return static_cast<std::uint32_t>(m_kLinkCounts.GetAt(m_uiCountCursor++));
}

NiObject* NiSceneStream::ReadLinkNow(const NiClassInfo& expected, bool plain)
{
    std::uint32_t id = kNullLink;
    ReadU32(id);
    return ResolveCounted(id, expected, plain);
}

void NiSceneStream::KeepPlainLink(void* slot, SlotRead read, SlotClear clear, const char* linkName)
{
    LinkGraph& graph = *m_pkGraph;
    if (graph.holder == LinkGraph::kNoHolder || !read(slot))
        return;
    graph.plain.push_back({m_kObjects.GetAt(graph.holder), slot, read, clear, linkName});
}

void NiSceneStream::LinkGraph::MeasureHeld(const NiPtrArray<NiObject>& objects)
{
    for (std::uint32_t e = first[holder]; e != kNoEdge; e = edges[e].next)
    {
        const Edge& edge = edges[e];
        if (NiObject* target = objects.GetAt(edge.target))
        {
            pendingMark[edge.target] = call;
            pending.push_back({edge.target, target->GetRefCount()});
        }
    }
}

void NiSceneStream::LinkGraph::Settle(const NiPtrArray<NiObject>& objects)
{
    // One walk of the holder's list finds the edge of every measured target (a node can
    // link thousands of children, so no search per target) and the list's end; a holder
    // taking its first links has no list to walk.
    std::uint32_t& head = first[holder];
    const bool hadEdges = head != kNoEdge;
    std::uint32_t tail = kNoEdge;
    if (hadEdges)
    {
        for (const Pending& measured : pending)
            edgeOf[measured.target] = kNoEdge;
        for (std::uint32_t e = head; e != kNoEdge; e = edges[e].next)
        {
            if (pendingMark[edges[e].target] == call)
                edgeOf[edges[e].target] = e;
            tail = e;
        }
    }
    bool emptied = false;
    for (const Pending& measured : pending)
    {
        NiObject* target = objects.GetAt(measured.target);
        if (!target)
            continue;
        const std::int64_t change = std::int64_t{target->GetRefCount()} - measured.before;
        if (change == 0)
            continue;
        std::uint32_t e = hadEdges ? edgeOf[measured.target] : kNoEdge;
        if (e == kNoEdge)
        {
            // Appended at the end, in the order the references were first taken.
            e = NewEdge(measured.target);
            (tail == kNoEdge ? head : edges[tail].next) = e;
            tail = e;
        }
        edges[e].weight += change;
        known[measured.target] += static_cast<std::uint32_t>(change);
        emptied = emptied || edges[e].weight <= 0;
    }
    // Edges whose references all went leave the list.
    for (std::uint32_t* link = &head; emptied && *link != kNoEdge;)
    {
        const std::uint32_t e = *link;
        Edge& edge = edges[e];
        if (edge.weight > 0)
        {
            link = &edge.next;
            continue;
        }
        *link = edge.next;
        edge.next = freeEdge;
        freeEdge = e;
    }
}

bool NiSceneStream::ReachesHolder(std::uint32_t from, std::uint32_t holder)
{
    LinkGraph& graph = *m_pkGraph;
    if (!graph.HasEdges(from))
        return false;
    if (graph.visited.size() < graph.first.size())
        graph.visited.resize(graph.first.size(), 0);
    const std::uint32_t mark = graph.NextMark();
    graph.work.assign(1, from);
    graph.visited[from] = mark;
    while (!graph.work.empty())
    {
        const std::uint32_t at = graph.work.back();
        graph.work.pop_back();
        for (std::uint32_t e = graph.first[at]; e != LinkGraph::kNoEdge; e = graph.edges[e].next)
        {
            const LinkGraph::Edge& edge = graph.edges[e];
            if (edge.target == holder)
                return true;
            if (graph.visited[edge.target] != mark)
            {
                graph.visited[edge.target] = mark;
                graph.work.push_back(edge.target);
            }
        }
    }
    return false;
}

void NiSceneStream::DropUnheldPlainLinks()
{
    LinkGraph& graph = *m_pkGraph;
    if (graph.plain.empty())
        return;
    // An object is held when something besides the load tables and the loaded objects' own
    // counted links keeps it (the top-level list, say), or a held object links it.
    const std::uint32_t count = m_kObjects.GetEndIndex();
    graph.Reserve(count);
    std::unordered_map<const NiObject*, std::uint32_t> first;
    std::vector<std::uint32_t> canonical(count);
    std::vector<std::int64_t> known(count, 0);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        canonical[i] = first.emplace(m_kObjects.GetAt(i), i).first->second;
        ++known[canonical[i]];
    }
    for (std::uint32_t h = 0; h < count; ++h)
        for (std::uint32_t e = graph.first[h]; e != LinkGraph::kNoEdge; e = graph.edges[e].next)
            known[canonical[graph.edges[e].target]] += graph.edges[e].weight;
    std::vector<bool> held(count, false);
    std::vector<std::uint32_t> work;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiObject* object = m_kObjects.GetAt(i);
        if (object && canonical[i] == i && std::int64_t{object->GetRefCount()} > known[i])
        {
            held[i] = true;
            work.push_back(i);
        }
    }
    // The same object can fill several table entries (a replaced block): chain them.
    std::vector<std::uint32_t> sameNext(count, LinkGraph::kNoHolder);
    for (std::uint32_t i = count; i-- > 0;)
        if (canonical[i] != i)
        {
            sameNext[i] = sameNext[canonical[i]];
            sameNext[canonical[i]] = i;
        }
    while (!work.empty())
    {
        const std::uint32_t at = work.back();
        work.pop_back();
        for (std::uint32_t h = at; h != LinkGraph::kNoHolder; h = sameNext[h])
        {
            for (std::uint32_t e = graph.first[h]; e != LinkGraph::kNoEdge; e = graph.edges[e].next)
            {
                const std::uint32_t target = canonical[graph.edges[e].target];
                if (!held[target])
                {
                    held[target] = true;
                    work.push_back(target);
                }
            }
        }
    }
    for (const LinkGraph::Plain& link : graph.plain)
    {
        const NiObject* target = link.read(link.slot);
        const auto found = target ? first.find(target) : first.end();
        if (found == first.end() || held[found->second])
            continue;
        link.clear(link.slot);
        const std::string record = std::string("NIF: the ") + link.name + " of a " +
                                   link.holder->GetTypeRecord()->GetName() +
                                   " is not held by the loaded scene; the link is dropped.\n";
        win32::OutputDebugStringA(record);
    }
}

void NiSceneStream::LinkGraph::HandOver(const NiPtrArray<NiObject>& objects)
{
    // Every step that uses the table's plain pointers has run. An object whose count is
    // exactly the table's reference plus those the load measured is held by nothing
    // outside the loaded graph, so no other thread can reach it: its table reference goes
    // with a plain store. A replaced entry may be an object known elsewhere, and a count
    // the load cannot account for (taken or dropped outside the measured calls) is
    // released as usual, by EmptyObjectTable.
    if (replaced)
        return;
    const std::uint32_t end = std::min<std::uint32_t>(objects.GetEndIndex(), static_cast<std::uint32_t>(known.size()));
    for (std::uint32_t i = 0; i < end; ++i)
    {
        NiSceneStreamInternals::FetchAhead(objects, i);
        NiObject* object = objects.GetAt(i);
        if (object && known[i] != 0 && object->GetRefCount() == known[i] + 1)
        {
            object->DropKnownReference();
            known[i] = kHandedOver;
        }
        else
        {
            known[i] = 0;
        }
    }
    handedOver = true;
}
