#include "engine/main/NiSceneStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiEngineLock.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiObjectGroup.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiStringMap.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiTextureNameMap.h"
#include "platform/win32/Win32.h"

namespace
{
// Class names of the block-type table and of old files' blocks are at most this long.
constexpr std::size_t kMaxTypeName = 243;
constexpr std::size_t kMaxOldClassName = 251;
constexpr std::size_t kHeaderLine = 128;

const char* const kHeaderText = "Dedivivu File Format, Version 10.2.0.0\n";
const char* const kDamagedText = "NIF file is damaged.";
const char* const kNoCreateFunction = ": cannot find create function.";

struct Registries
{
    NiTStringMap<NiSceneStream::CreateFunction> createFunctions{59, false};
    NiPtrArray<void> postLoadCallbacks{0, 3};
};

Registries* g_registries = nullptr;

// The rest of the stream as it is when read: a stream that grew since it was sized is
// read on to its end, one that shrank gives what was there. Null when no memory is left
// for it.
std::unique_ptr<char[]> ReadWholeStream(NiBinaryStream& stream, std::size_t& size)
{
    size = 0;
    const std::uint64_t sized = stream.GetRemaining();
    if (sized >= SIZE_MAX / 2)
        return nullptr;
    // One byte more than the size, so that a grown stream shows itself.
    std::size_t capacity = static_cast<std::size_t>(sized) + 1;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[capacity]);
    while (bytes)
    {
        const std::size_t got = stream.Read(bytes.get() + size, capacity - size);
        if (got == 0)
            break;
        size += got;
        if (size < capacity)
            continue;
        std::unique_ptr<char[]> larger(capacity < SIZE_MAX / 4 ? new (std::nothrow) char[capacity * 2] : nullptr);
        if (larger)
            std::memcpy(larger.get(), bytes.get(), size);
        bytes = std::move(larger);
        capacity *= 2;
    }
    return bytes;
}

// Arrays that take one entry at a time double, so that many appends stay linear.
void GrowToAppend(NiPtrArrayBase& array)
{
    if (array.GetEndIndex() >= array.GetCapacity())
        array.SetSize(array.GetCapacity() < 16 ? 16 : 2 * array.GetCapacity());
}

// The passes over the loaded objects call each one in file order; objects that far ahead
// are fetched meanwhile, since a large file's objects have left the cache by then.
constexpr std::uint32_t kFetchAhead = 8;

void FetchAhead(const NiPtrArray<NiObject>& objects, std::uint32_t index)
{
    if (const NiObject* ahead = objects.GetAt(index + kFetchAhead))
        __builtin_prefetch(ahead, 1);
}

void* CallbackWord(NiSceneStream::PostLoadCallback callback)
{
    return reinterpret_cast<void*>(callback);
}
} // namespace

struct NiSceneStream::Texts
{
    std::string fileName;
    NiSearchPath searchPath;
    std::string errorText;
    // The class names of the block-type table and each object's index into it, or the
    // class name read before an old file's block.
    std::vector<std::string> blockTypes;
    std::vector<std::uint16_t> objectTypes;
    std::string oldClassName;
    // The names of the objects being loaded, written together.
    NiTextBlock names;
};

struct NiSceneStream::LinkGraph
{
    static constexpr std::uint32_t kNoHolder = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoEdge = 0xFFFFFFFFu;
    struct Edge
    {
        std::uint32_t target;
        std::uint32_t next; // the holder's next edge, or the next free one
        std::int64_t weight;
    };
    // A target resolved during the holder's call, with its count before the call took it.
    struct Pending
    {
        std::uint32_t target;
        std::uint32_t before;
    };
    struct Plain
    {
        NiRefPtr<NiObject> holder;
        void* slot;
        SlotRead read;
        SlotClear clear;
        const char* name;
    };
    // Counted references each loaded object holds to others, measured by the counts: per
    // object a list through one shared pool, so that holders cost no allocation each.
    std::vector<std::uint32_t> first;
    // Per object, the references the load's own bookkeeping knows of besides the table's:
    // the measured weights of the edges to it and the top-level entries naming it.
    // After HandOver, the entries whose reference it took mark kHandedOver.
    std::vector<std::uint32_t> known;
    static constexpr std::uint32_t kHandedOver = 0xFFFFFFFFu;
    bool handedOver = false;
    // An object was put into the table in place of another (it may be known elsewhere).
    bool replaced = false;
    std::vector<Edge> edges;
    std::uint32_t freeEdge = kNoEdge;
    std::vector<Pending> pending;
    std::vector<Plain> plain;
    std::vector<std::uint32_t> visited;
    std::vector<std::uint32_t> work;
    std::uint32_t mark = 0;
    // Which targets the current call already measures, by call number.
    std::vector<std::uint32_t> pendingMark;
    // The holder's edge to each measured target, while its call ends.
    std::vector<std::uint32_t> edgeOf;
    std::uint32_t call = 0;
    std::uint32_t holder = kNoHolder;
    // The last class a link was checked against and a class of object that passed, so
    // that a run of links of one kind skips the walk up the class records.
    const NiClassInfo* checkedExpected = nullptr;
    const NiClassInfo* passedType = nullptr;

    // Call and walk numbers only grow, so the marks they leave need no clearing between
    // calls or loads; at a wrap the marks start again from clean arrays.
    void NextCall()
    {
        if (++call == 0)
        {
            std::fill(pendingMark.begin(), pendingMark.end(), 0);
            call = 1;
        }
    }
    std::uint32_t NextMark()
    {
        if (++mark == 0)
        {
            std::fill(visited.begin(), visited.end(), 0);
            mark = 1;
        }
        return mark;
    }
    // True when object is of the class of expected or derives from it.
    bool IsLinkClass(const NiClassInfo& expected, const NiObject* object)
    {
        const NiClassInfo* type = object->GetTypeRecord();
        if (&expected == checkedExpected && type == passedType)
            return true;
        if (!NiIsOfClass(expected, object))
            return false;
        checkedExpected = &expected;
        passedType = type;
        return true;
    }

    // Grows the per-object lists to count objects. The marks and edge slots keep their
    // room from load to load: they are read only where this load wrote them.
    void Reserve(std::uint32_t count)
    {
        if (first.size() < count || pendingMark.size() < count)
            Grow(count);
    }
    __attribute__((noinline)) void Grow(std::uint32_t count)
    {
        if (first.size() < count)
        {
            first.resize(count, kNoEdge);
            known.resize(count, 0);
        }
        if (pendingMark.size() < count)
        {
            pendingMark.resize(count, 0);
            edgeOf.resize(count);
        }
    }
    // Records what the holder's call changed in the counts of its measured targets.
    void Settle(const NiPtrArray<NiObject>& objects);
    // Measures the targets of the holder's edges from earlier calls.
    __attribute__((noinline)) void MeasureHeld(const NiPtrArray<NiObject>& objects);
    bool HasEdges(std::uint32_t from) const { return from < first.size() && first[from] != kNoEdge; }
    std::uint32_t NewEdge(std::uint32_t target)
    {
        std::uint32_t e = freeEdge;
        if (e != kNoEdge)
        {
            freeEdge = edges[e].next;
            edges[e] = {target, kNoEdge, 0};
            return e;
        }
        edges.push_back({target, kNoEdge, 0});
        return static_cast<std::uint32_t>(edges.size() - 1);
    }

    // Drops the table's references at the end of a successful load.
    void HandOver(const NiPtrArray<NiObject>& objects);
    bool IsHandedOver(std::uint32_t index) const
    {
        return handedOver && index < known.size() && known[index] == kHandedOver;
    }

    void Clear()
    {
        first.clear();
        known.clear();
        handedOver = false;
        replaced = false;
        edges.clear();
        freeEdge = kNoEdge;
        pending.clear();
        plain.clear();
        work.clear();
        holder = kNoHolder;
    }
};

NiSceneStream::NiSceneStream()
    : m_kGroups(0, 1), m_pkTexts(new Texts), m_pkGraph(new LinkGraph), m_kObjects(0, 1024),
      m_kTopObjects(0, 1), m_kSaveIndices(37, true), m_spTextureNames(new NiTextureNameMap)
{
}

NiSceneStream::~NiSceneStream()
{
    ResetLoadTables();
    RemoveAllObjects();
    delete m_pkGraph;
    delete m_pkTexts;
}

NiSearchPath& NiSceneStream::GetSearchPath()
{
    return m_pkTexts->searchPath;
}

const char* NiSceneStream::GetErrorText() const
{
    return m_pkTexts->errorText.c_str();
}

const char* NiSceneStream::GetFileName() const
{
    return m_pkTexts->fileName.c_str();
}

// --- loading ------------------------------------------------------------------------------

bool NiSceneStream::Load(NiBinaryStream* stream)
{
    if (!stream || !stream->IsGood())
        return false;
    m_pkInput = stream;
    m_pkMemoryInput = dynamic_cast<NiMemoryStream*>(stream);
    m_uiInputPos = stream->GetPosition();
    m_uiInputEnd = stream->GetSize();
    m_bShortRead = false;
    // Memory input is read in place; the reader's position follows once the load ends.
    // Only a plain reader: a derived one may answer another size than its bytes.
    if (m_pkMemoryInput && typeid(*stream) == typeid(NiMemoryStream))
        m_pcInput = m_pkMemoryInput->GetBuffer();
    const bool loaded = LoadStream();
    if (m_pcInput)
        m_pkMemoryInput->Seek(static_cast<std::int64_t>(m_uiInputPos), NiBinaryStream::SEEK_FROM_START);
    m_pkInput = nullptr;
    m_pkMemoryInput = nullptr;
    m_pcInput = nullptr;
    m_uiInputPos = m_uiInputEnd = 0;
    return loaded;
}

bool NiSceneStream::Load(const void* buffer, std::size_t size)
{
    NiMemoryStream reader(buffer, size);
    return Load(&reader);
}

bool NiSceneStream::Load(const char* fileName)
{
    m_pkTexts->fileName = fileName ? fileName : "";
    m_pkTexts->searchPath.SetDefaultPath(fileName);
    // No buffer of our own: the file goes in one read, and the rare field-by-field
    // fallback below is buffered by the C library.
    NiBinaryStream* reader = NiCreateFileStream(fileName, 0, 0);
    if (!reader || !reader->IsGood())
    {
        delete reader;
        SetLoadError(ERROR_CANNOT_OPEN, "Cannot open file.");
        return false;
    }
    // Read whole and loaded from memory: one read, and every field taken from the buffer
    // rather than through a call on the file stream.
    std::size_t size = 0;
    std::unique_ptr<char[]> bytes = ReadWholeStream(*reader, size);
    // Without the memory for it the file is read through the stream from its start.
    const bool loaded = bytes ? Load(bytes.get(), size)
                              : reader->Seek(0, NiBinaryStream::SEEK_FROM_START) && Load(reader);
    delete reader;
    return loaded;
}

std::size_t NiSceneStream::Read(void* buffer, std::size_t n)
{
    std::size_t got = 0;
    if (m_pcInput && !m_bShortRead)
    {
        // Memory input (the common case) is copied directly, as much as is there.
        const std::uint64_t left = m_uiInputEnd > m_uiInputPos ? m_uiInputEnd - m_uiInputPos : 0;
        got = n < left ? n : static_cast<std::size_t>(left);
        std::memcpy(buffer, m_pcInput + m_uiInputPos, got);
    }
    else if (m_pkInput && !m_bShortRead)
    {
        got = m_pkInput->Read(buffer, n);
    }
    m_uiInputPos += got;
    if (got < n)
    {
        // Past the end (or after damage) every value reads as zero.
        std::memset(static_cast<char*>(buffer) + got, 0, n - got);
        m_bShortRead = true;
    }
    return got;
}

bool NiSceneStream::ReadBool()
{
    std::uint8_t value = 0;
    ReadU8(value);
    return value != 0;
}

bool NiSceneStream::ReadFlag()
{
    if (m_uiVersion >= MakeVersion(4, 1, 0, 0))
        return ReadBool();
    std::uint32_t value = 0;
    ReadU32(value);
    return value != 0;
}

bool NiSceneStream::CheckCount(std::uint64_t count, std::uint64_t elementSize)
{
    if (elementSize != 0 && count > GetBytesLeft() / elementSize)
    {
        m_bShortRead = true;
        return false;
    }
    return true;
}

namespace
{
// A u32 length and the bytes: into block when there is one that takes them (inBlock is
// set), else into a new[] copy.
char* ReadText(NiSceneStream& stream, NiTextBlock* block, bool& inBlock)
{
    inBlock = false;
    std::uint32_t length = 0;
    stream.ReadU32(length);
    if (length < 1 || !stream.CheckCount(length, 1))
        return nullptr;
    char* text = block ? block->Add(length) : nullptr;
    inBlock = text != nullptr;
    if (!text)
    {
        text = new char[std::size_t{length} + 1];
        text[length] = '\0';
    }
    stream.ReadInPlace(text, length);
    return text;
}
} // namespace

char* NiSceneStream::ReadString()
{
    bool inBlock = false;
    return ReadText(*this, nullptr, inBlock);
}

char* NiSceneStream::ReadString(bool& inBlock)
{
    return ReadText(*this, &m_pkTexts->names, inBlock);
}

void NiSceneStream::ReadLinkID()
{
    std::uint32_t id = kNullLink;
    ReadU32(id);
    m_kLinkIds.Add(id);
}

std::uint32_t NiSceneStream::ReadLinkIDList()
{
    std::uint32_t count = 0;
    ReadU32(count);
    if (!CheckCount(count, 4))
        count = 0;
    m_kLinkCounts.Add(count);
    for (std::uint32_t i = 0; i < count; ++i)
        ReadLinkID();
    return count;
}

void NiSceneStream::PushLinkCount(std::uint32_t count)
{
    m_kLinkCounts.Add(count);
}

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

inline void NiSceneStream::BeginHolder(std::uint32_t index)
{
    LinkGraph& graph = *m_pkGraph;
    graph.Reserve(m_kObjects.GetEndIndex());
    graph.holder = index;
    graph.NextCall();
    graph.pending.clear();
    // A later call may drop references taken earlier: measure those targets too. Apart,
    // since most holders have none and this runs for every object twice.
    if (graph.first[index] != LinkGraph::kNoEdge)
        graph.MeasureHeld(m_kObjects);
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

inline void NiSceneStream::EndHolder()
{
    // Most calls take no counted link: nothing to settle.
    LinkGraph& graph = *m_pkGraph;
    if (graph.holder != LinkGraph::kNoHolder && !graph.pending.empty())
        graph.Settle(m_kObjects);
    graph.pending.clear();
    graph.holder = LinkGraph::kNoHolder;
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

NiObjectGroup* NiSceneStream::GetGroupByIndex(std::uint32_t index)
{
    if (index == 0)
        return nullptr;
    if (index >= m_kGroups.GetEndIndex())
    {
        m_bShortRead = true;
        return nullptr;
    }
    return m_kGroups.GetAt(index);
}

std::uint32_t NiSceneStream::GetGroupIndex(const NiObjectGroup* group) const
{
    if (!group)
        return 0;
    for (std::uint32_t i = 1; i < m_kGroups.GetEndIndex(); ++i)
        if (m_kGroups.GetAt(i) == group)
            return i;
    return 0;
}

NiObject* NiSceneStream::LookupTexture(const char* fileName, const NiObject* exclude) const
{
    return m_spTextureNames ? m_spTextureNames->Lookup(fileName, exclude) : nullptr;
}

void NiSceneStream::RegisterTexture(const char* fileName, NiObject* texture)
{
    if (m_spTextureNames)
        m_spTextureNames->Insert(fileName, texture);
}

void NiSceneStream::SetLoadError(std::uint32_t code, const char* text, const char* prefix)
{
    m_uiErrorCode = code;
    m_pkTexts->errorText = prefix ? std::string(prefix) + text : std::string(text);
}

bool NiSceneStream::FailDamaged()
{
    SetLoadError(ERROR_DAMAGED, kDamagedText);
    ResetLoadTables();
    return false;
}

bool NiSceneStream::LoadHeader()
{
    char line[kHeaderLine];
    m_uiInputPos += m_pkInput->ReadLine(line, sizeof(line));
    if (!std::strstr(line, "File Format"))
    {
        SetLoadError(ERROR_NOT_NIF, "Not a NIF file");
        return false;
    }
    std::uint32_t version = 0;
    ReadU32(version);
    if (m_bShortRead)
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        return false;
    }
    if (version < kMinVersion)
    {
        SetLoadError(ERROR_VERSION_TOO_OLD, "NIF version is too old.");
        return false;
    }
    if (version > kWriteVersion)
    {
        SetLoadError(ERROR_VERSION_UNKNOWN, "Unknown NIF version.");
        return false;
    }
    // A file without the field has user version 0 (not whatever an earlier, failed
    // load left).
    std::uint32_t userVersion = 0;
    if (version >= MakeVersion(10, 0, 1, 8))
        ReadU32(userVersion);
    if (userVersion > 0)
    {
        SetLoadError(ERROR_VERSION_UNKNOWN, "Unknown NIF user defined version.");
        return false;
    }
    std::uint32_t count = 0;
    ReadU32(count);
    // Each object takes at least a two-byte type index (newer files) or a four-byte
    // class-name length (older files), so the count is bounded by the file.
    if (m_bShortRead || !CheckCount(count, version >= MakeVersion(5, 0, 0, 1) ? 2 : 4))
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        return false;
    }
    m_uiVersion = version;
    m_uiUserVersion = userVersion;
    m_uiObjectCount = count;
    m_kObjects.SetSize(count);
    return true;
}

bool NiSceneStream::ReadBlockTypes()
{
    std::uint16_t typeCount = 0;
    ReadU16(typeCount);
    CreateFunction* functions = new CreateFunction[typeCount ? typeCount : 1];
    m_pkTexts->blockTypes.clear();
    m_pkTexts->objectTypes.clear();
    m_pkTexts->objectTypes.reserve(m_uiObjectCount);
    bool ok = true;
    for (std::uint32_t t = 0; t < typeCount && ok; ++t)
    {
        std::uint32_t length = 0;
        ReadU32(length);
        if (!CheckCount(length, 1))
            break;
        std::string name(length < kMaxTypeName ? length : kMaxTypeName, '\0');
        Read(name.data(), name.size());
        if (m_bShortRead)
            break;
        m_pkTexts->blockTypes.push_back(name);
        functions[t] = nullptr;
        if (length > kMaxTypeName || !g_registries || !g_registries->createFunctions.GetAt(name.c_str(), functions[t]) ||
            !functions[t])
        {
            SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, name.c_str());
            ok = false;
        }
    }
    if (ok && m_bShortRead)
    {
        SetLoadError(ERROR_DAMAGED, kDamagedText);
        ok = false;
    }
    for (std::uint32_t i = 0; ok && i < m_uiObjectCount; ++i)
    {
        std::uint16_t type = 0;
        ReadU16(type);
        if (m_bShortRead || type >= typeCount)
        {
            SetLoadError(ERROR_DAMAGED, kDamagedText);
            ok = false;
            break;
        }
        NiObject* object = functions[type]();
        if (!object)
        {
            SetLoadError(ERROR_NO_CREATE_FUNCTION, "cannot create object.");
            ok = false;
            break;
        }
        AddToObjectTable(object, true);
        m_pkTexts->objectTypes.push_back(type);
    }
    delete[] functions;
    return ok;
}

bool NiSceneStream::ReadGroups()
{
    std::uint32_t groupCount = 0;
    ReadU32(groupCount);
    if (!CheckCount(groupCount, 4))
        return false;
    m_kGroups.RemoveAll();
    m_kGroups.SetSize(groupCount + 1);
    m_kGroups.SetAt(0, nullptr);
    // The groups hold arrays read later from the file, so together they cannot exceed
    // what is left of it.
    std::uint64_t total = 0;
    const std::uint64_t left = GetBytesLeft() - std::uint64_t{groupCount} * 4;
    for (std::uint32_t i = 1; i <= groupCount; ++i)
    {
        std::uint32_t size = 0;
        ReadU32(size);
        total += size;
        if (m_bShortRead || total > left)
        {
            m_bShortRead = true;
            return false;
        }
        m_kGroups.SetAt(i, new NiObjectGroup(size));
    }
    return true;
}

bool NiSceneStream::LoadObject()
{
    std::uint32_t length = 0;
    ReadU32(length);
    if (!CheckCount(length, 1))
        return false;
    std::string name(length < kMaxOldClassName ? length : kMaxOldClassName, '\0');
    Read(name.data(), name.size());
    if (m_bShortRead)
        return false;
    m_pkTexts->oldClassName = name;
    NiObject* object = length > kMaxOldClassName ? nullptr : CreateObjectByName(name.c_str());
    if (!object)
    {
        SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, name.c_str());
        return false;
    }
    AddToObjectTable(object, true);
    BeginHolder(m_kObjects.GetEndIndex() - 1);
    object->LoadBinary(*this);
    EndHolder();
    m_spReplaced = nullptr;
    return true;
}

bool NiSceneStream::CheckLoadState()
{
    if (m_iLoadState == LOAD_ABORT_REQUESTED)
        return false;
    if (m_iLoadState == LOAD_PAUSE_REQUESTED)
        SuspendBackgroundLoad();
    return true;
}

bool NiSceneStream::LoadStream()
{
    if (!LoadHeader())
    {
        ResetLoadTables();
        return false;
    }
    m_uiObjectsRead = m_uiObjectsLinked = m_uiObjectsPostLinked = 0;
    m_uiOldControllerFlags = 0;
    m_uiSavedObjectFlags = 0;
    m_uiOldPropertyFlags = 0;
    m_bMissingCreateFunction = false;
    RemoveAllObjects();

    const bool typed = m_uiVersion >= MakeVersion(5, 0, 0, 1);
    if (typed && !ReadBlockTypes())
    {
        ResetLoadTables();
        return false;
    }
    m_kGroups.RemoveAll();
    if (m_uiVersion >= MakeVersion(5, 0, 0, 6) && !ReadGroups())
        return FailDamaged();

    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        m_uiObjectsRead = i;
        if (typed)
        {
            FetchAhead(m_kObjects, i);
            BeginHolder(i);
            m_kObjects.GetAt(i)->LoadBinary(*this);
            EndHolder();
            m_spReplaced = nullptr;
        }
        else if (!LoadObject())
        {
            if (m_uiErrorCode == ERROR_NO_CREATE_FUNCTION && !m_bShortRead)
            {
                ResetLoadTables();
                return false;
            }
            return FailDamaged();
        }
        if (m_bMissingCreateFunction)
        {
            ResetLoadTables();
            return false;
        }
        if (m_bShortRead)
            return FailDamaged();
    }
    m_uiObjectsRead = m_uiObjectCount;

    ReadRootObjects();
    if (m_bShortRead)
        return FailDamaged();

    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        FetchAhead(m_kObjects, i);
        if (NiObject* object = m_kObjects.GetAt(i))
        {
            BeginHolder(i);
            object->ResolveLinks(*this);
            EndHolder();
        }
        m_uiObjectsLinked = i + 1;
    }
    // Before the conversions of AfterResolveLinks, which may move what the slots are in.
    DropUnheldPlainLinks();
    for (std::uint32_t i = 0; i < m_uiObjectCount; ++i)
    {
        if (!CheckLoadState())
        {
            ResetLoadTables();
            return false;
        }
        FetchAhead(m_kObjects, i);
        if (NiObject* object = m_kObjects.GetAt(i))
            object->AfterResolveLinks(*this);
        m_uiObjectsPostLinked = i + 1;
    }
    if (m_bShortRead)
        return FailDamaged();

    if (m_iLoadState == LOAD_ABORT_REQUESTED)
    {
        ResetLoadTables();
        return false;
    }
    CheckLoadState();
    if (g_registries && g_registries->postLoadCallbacks.GetUsedCount())
    {
        const NiPtrArray<void>& callbacks = g_registries->postLoadCallbacks;
        for (std::uint32_t r = 0; r < m_kTopObjects.GetEndIndex(); ++r)
        {
            NiObject* root = m_kTopObjects.GetAt(r);
            if (!root)
                continue;
            for (std::uint32_t c = 0; c < callbacks.GetEndIndex(); ++c)
                if (void* word = callbacks.GetAt(c))
                    reinterpret_cast<PostLoadCallback>(word)(*this, root);
        }
    }
    if (m_iLoadState == LOAD_ABORT_REQUESTED)
    {
        ResetLoadTables();
        return false;
    }
    if (m_uiVersion < MakeVersion(4, 1, 0, 12))
        FixOldUpdateFlags();
    m_pkGraph->HandOver(m_kObjects);
    ResetLoadTables();
    return true;
}

void NiSceneStream::ReadRootObjects()
{
    std::uint32_t count = 0;
    ReadU32(count);
    if (!CheckCount(count, 4))
        return;
    m_kTopObjects.RemoveAll();
    m_kTopObjects.SetSize(count);
    LinkGraph& graph = *m_pkGraph;
    graph.Reserve(m_kObjects.GetEndIndex());
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint32_t id = kNullLink;
        ReadU32(id);
        NiObject* root = ResolveCounted(id, NiObject::ms_kClassInfo, false);
        m_kTopObjects.SetAt(i, root);
        if (root)
            ++graph.known[id];
    }
}

void NiSceneStream::ReplaceCurrentObject(NiObject* object)
{
    // The object being read is still inside its LoadBinary: it lives until that returns.
    m_spReplaced = m_kObjects.GetAt(m_uiObjectsRead);
    SetInObjectTable(m_uiObjectsRead, object);
}

void NiSceneStream::AddToObjectTable(NiObject* object, bool fresh)
{
    if (fresh)
        object->AdoptFirstReference();
    else
        object->AddReference();
    m_kObjects.Add(object);
}

void NiSceneStream::SetInObjectTable(std::uint32_t index, NiObject* object)
{
    NiObject* old = m_kObjects.GetAt(index);
    if (old == object)
        return;
    if (object)
        object->AddReference();
    m_pkGraph->replaced = true;
    m_kObjects.SetAt(index, object);
    if (old)
        old->DropReference();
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
        FetchAhead(objects, i);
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

void NiSceneStream::EmptyObjectTable()
{
    // Last to first, as a counted array drops its entries; the objects' counts are
    // fetched a few entries ahead, since most of them have left the cache by now.
    constexpr std::uint32_t kAhead = 8;
    const LinkGraph& graph = *m_pkGraph;
    for (std::uint32_t i = m_kObjects.GetEndIndex(); i-- > 0;)
    {
        if (i >= kAhead && !graph.IsHandedOver(i - kAhead))
            if (NiObject* ahead = m_kObjects.GetAt(i - kAhead))
                __builtin_prefetch(ahead, 1);
        NiObject* object = m_kObjects.GetAt(i);
        if (object && !graph.IsHandedOver(i))
            object->DropReference();
    }
    m_kObjects.RemoveAll();
}

void NiSceneStream::FixOldUpdateFlags()
{
    for (std::uint32_t i = 0; i < m_kObjects.GetEndIndex(); ++i)
    {
        NiObject* object = m_kObjects.GetAt(i);
        if (!NiIsOfClass(NiAVObject::ms_kClassInfo, object))
            continue;
        auto* sceneObject = static_cast<NiAVObject*>(object);
        if (!sceneObject->GetParent())
            NiNode::SetSelectiveUpdateBitsBelow(sceneObject);
    }
}

const char* NiSceneStream::GetBlockClassName() const
{
    if (m_uiVersion < MakeVersion(5, 0, 0, 1))
        return m_pkTexts->oldClassName.c_str();
    const std::vector<std::uint16_t>& types = m_pkTexts->objectTypes;
    if (m_uiObjectsRead < types.size() && types[m_uiObjectsRead] < m_pkTexts->blockTypes.size())
        return m_pkTexts->blockTypes[types[m_uiObjectsRead]].c_str();
    return "";
}

void NiSceneStream::ReportMissingCreateFunction(const char* className)
{
    SetLoadError(ERROR_NO_CREATE_FUNCTION, kNoCreateFunction, className ? className : "");
    m_bMissingCreateFunction = true;
}

void NiSceneStream::ResetLoadTables()
{
    NiEngineLock lock;
    m_pkTexts->blockTypes.clear();
    m_pkTexts->objectTypes.clear();
    m_pkTexts->oldClassName.clear();
    m_pkTexts->names.Finish();
    EmptyObjectTable();
    m_kObjects.SetSize(0);
    m_kLinkIds.Reset();
    m_kLinkCounts.Reset();
    m_uiLinkCursor = m_uiCountCursor = 0;
    m_pkGraph->Clear();
}

// --- saving -------------------------------------------------------------------------------

bool NiSceneStream::Save(NiBinaryStream* stream)
{
    if (!stream)
        return false;
    m_pkOutput = stream;
    m_bWriteFailed = !stream->IsGood();
    const bool saved = SaveStream();
    m_pkOutput = nullptr;
    return saved;
}

bool NiSceneStream::Save(char*& buffer, std::size_t& size)
{
    NiMemoryStream writer;
    if (!Save(&writer))
    {
        buffer = nullptr;
        size = 0;
        return false;
    }
    size = static_cast<std::size_t>(writer.GetSize());
    buffer = writer.Detach();
    return true;
}

bool NiSceneStream::Save(const char* fileName)
{
    if (!fileName)
        return false;
    m_pkTexts->fileName = fileName;
    m_pkTexts->searchPath.SetDefaultPath(fileName);
    NiMemoryStream writer;
    if (!Save(&writer))
        return false;
    return win32::WriteFileReplace(win32::NarrowToWide(fileName), writer.GetBuffer(),
                                   static_cast<std::size_t>(writer.GetSize()));
}

std::size_t NiSceneStream::Write(const void* buffer, std::size_t n)
{
    if (!m_pkOutput || m_bWriteFailed)
    {
        m_bWriteFailed = true;
        return 0;
    }
    const std::size_t written = m_pkOutput->Write(buffer, n);
    if (written != n)
        m_bWriteFailed = true;
    return written;
}

void NiSceneStream::WriteString(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    WriteU32(static_cast<std::uint32_t>(length));
    if (length)
        Write(text, length);
}

bool NiSceneStream::AddObjectToSave(NiObject* object)
{
    if (!object)
        return false;
    if (!m_kSaveIndices.AddUnique(object, m_kObjects.GetEndIndex()))
        return false;
    GrowToAppend(m_kObjects);
    AddToObjectTable(object, false);
    return true;
}

std::int32_t NiSceneStream::LinkIndexOf(const NiObject* object) const
{
    std::uint32_t index = 0;
    if (!object || !m_kSaveIndices.GetAt(object, index))
        return -1;
    return static_cast<std::int32_t>(index);
}

void NiSceneStream::WriteLinkIndex(const NiObject* object)
{
    WriteU32(static_cast<std::uint32_t>(LinkIndexOf(object)));
}

void NiSceneStream::RegisterRootsForSave()
{
    for (std::uint32_t i = 0; i < m_kTopObjects.GetEndIndex(); ++i)
        if (NiObject* root = m_kTopObjects.GetAt(i))
            root->RegisterForSave(*this);
}

void NiSceneStream::SaveHeader()
{
    Write(kHeaderText, std::strlen(kHeaderText));
    WriteU32(kWriteVersion);
    WriteU32(0);
    WriteU32(m_kObjects.GetEndIndex());
}

void NiSceneStream::WriteBlockTypes()
{
    const std::uint32_t count = m_kObjects.GetEndIndex();
    NiPtrArray<const NiClassInfo> types(0, 16);
    std::uint16_t* indices = new std::uint16_t[count ? count : 1];
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiClassInfo* type = m_kObjects.GetAt(i)->GetTypeRecord();
        // Runs of one class are common; look further only on a change.
        if (last >= types.GetEndIndex() || types.GetAt(last) != type)
        {
            last = 0;
            while (last < types.GetEndIndex() && types.GetAt(last) != type)
                ++last;
            if (last == types.GetEndIndex())
                types.Add(type);
        }
        indices[i] = static_cast<std::uint16_t>(last);
    }
    WriteU16(static_cast<std::uint16_t>(types.GetEndIndex()));
    for (std::uint32_t t = 0; t < types.GetEndIndex(); ++t)
        WriteString(types.GetAt(t)->GetName());
    Write(indices, std::size_t{count} * 2);
    delete[] indices;
}

void NiSceneStream::BuildGroups()
{
    m_kGroups.RemoveAll();
    m_kGroups.Add(nullptr);
    const std::uint32_t count = m_kObjects.GetEndIndex();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiObjectGroup* group = m_kObjects.GetAt(i)->GetGroup();
        if (group && GetGroupIndex(group) == 0)
        {
            group->SetSize(0);
            m_kGroups.Add(group);
        }
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiObject* object = m_kObjects.GetAt(i);
        if (NiObjectGroup* group = object->GetGroup())
            group->SetSize(group->GetSize() + object->StreamBlockSize());
    }
}

void NiSceneStream::WriteGroups()
{
    const std::uint32_t end = m_kGroups.GetEndIndex();
    WriteU32(end > 0 ? end - 1 : 0);
    for (std::uint32_t i = 1; i < end; ++i)
        WriteU32(m_kGroups.GetAt(i)->GetSize());
}

void NiSceneStream::WriteRootObjects()
{
    const std::uint32_t count = m_kTopObjects.GetEndIndex();
    WriteU32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        WriteLinkIndex(m_kTopObjects.GetAt(i));
}

bool NiSceneStream::SaveStream()
{
    EmptyObjectTable();
    m_kSaveIndices.RemoveAll();
    RegisterRootsForSave();
    SaveHeader();
    WriteBlockTypes();
    BuildGroups();
    WriteGroups();
    for (std::uint32_t i = 0; i < m_kObjects.GetEndIndex(); ++i)
        m_kObjects.GetAt(i)->SaveBinary(*this);
    WriteRootObjects();
    EmptyObjectTable();
    m_kObjects.SetSize(0);
    m_kSaveIndices.RemoveAll();
    return !m_bWriteFailed;
}

// --- top-level objects ----------------------------------------------------------------------

void NiSceneStream::AddTopLevelObject(NiObject* object)
{
    GrowToAppend(m_kTopObjects);
    m_kTopObjects.Add(object);
}

std::uint32_t NiSceneStream::GetTopLevelObjectCount() const
{
    return m_kTopObjects.GetEndIndex();
}

NiObject* NiSceneStream::GetTopLevelObject(std::uint32_t index) const
{
    return m_kTopObjects.GetAt(index);
}

void NiSceneStream::RemoveAllObjects()
{
    NiEngineLock lock;
    m_kTopObjects.RemoveAll();
}

// --- background loading -----------------------------------------------------------------------

void NiSceneStream::GetLoadProgress(float& readProgress, float& linkProgress) const
{
    readProgress = linkProgress = 0.0f;
    if (m_uiObjectsRead == 0xFFFFFFFFu || m_uiObjectCount == 0)
        return;
    readProgress = static_cast<float>(m_uiObjectsRead) / static_cast<float>(m_uiObjectCount);
    linkProgress = static_cast<float>(m_uiObjectsLinked + m_uiObjectsPostLinked) /
                   (2.0f * static_cast<float>(m_uiObjectCount));
}

int NiSceneStream::PollBackgroundLoad(float* readProgress, float* linkProgress)
{
    // No loading thread is ever started, so a running load has always ended.
    if (m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_ABORT_REQUESTED)
        m_iLoadState = LOAD_IDLE;
    if ((m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_PAUSED) && readProgress && linkProgress)
        GetLoadProgress(*readProgress, *linkProgress);
    return m_iLoadState;
}

void NiSceneStream::SuspendBackgroundLoad()
{
    m_iLoadState = LOAD_PAUSED;
}

std::uint8_t NiSceneStream::FinishBackgroundLoad()
{
    if (m_iLoadState == LOAD_PAUSED)
        m_iLoadState = LOAD_RUNNING;
    if (m_iLoadState == LOAD_RUNNING || m_iLoadState == LOAD_ABORT_REQUESTED)
        m_iLoadState = LOAD_IDLE;
    return m_ucLoadResult;
}

// --- registries -------------------------------------------------------------------------------

void NiSceneStream::CreateRegistries()
{
    if (!g_registries)
        g_registries = new Registries;
}

void NiSceneStream::DestroyRegistries()
{
    delete g_registries;
    g_registries = nullptr;
}

void NiSceneStream::RegisterCreateFunction(const char* name, CreateFunction function)
{
    if (g_registries && name && function)
        g_registries->createFunctions.SetAt(name, function);
}

void NiSceneStream::UnregisterCreateFunction(const char* name)
{
    if (g_registries)
        g_registries->createFunctions.RemoveAt(name);
}

NiObject* NiSceneStream::CreateObjectByName(const char* name)
{
    CreateFunction function = nullptr;
    if (!g_registries || !g_registries->createFunctions.GetAt(name, function) || !function)
        return nullptr;
    return function();
}

void NiSceneStream::RegisterPostLoadCallback(PostLoadCallback callback)
{
    if (g_registries && callback)
        g_registries->postLoadCallbacks.AddFirstEmpty(CallbackWord(callback));
}

void NiSceneStream::UnregisterPostLoadCallback(PostLoadCallback callback)
{
    if (!g_registries)
        return;
    NiPtrArray<void>& callbacks = g_registries->postLoadCallbacks;
    for (std::uint32_t i = 0; i < callbacks.GetEndIndex(); ++i)
    {
        if (callbacks.GetAt(i) == CallbackWord(callback))
        {
            callbacks.RemoveAt(i);
            return;
        }
    }
}

std::uint32_t NiSceneStream::ParseVersionString(const char* text)
{
    if (!text || std::strlen(text) > 15)
        return 0;
    std::uint32_t parts[4] = {};
    int part = 0;
    bool digit = false;
    for (const char* c = text; *c; ++c)
    {
        if (*c == '.')
        {
            if (!digit || ++part > 3)
                return 0;
            digit = false;
        }
        else if (*c >= '0' && *c <= '9')
        {
            parts[part] = parts[part] * 10 + static_cast<std::uint32_t>(*c - '0');
            if (parts[part] > 255)
                return 0;
            digit = true;
        }
        else
        {
            return 0;
        }
    }
    if (!digit)
        return 0;
    return MakeVersion(parts[0], parts[1], parts[2], parts[3]);
}
