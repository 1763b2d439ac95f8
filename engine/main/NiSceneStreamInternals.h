#pragma once
// What the scene stream's own files share and nothing else uses: the texts and the link graph
// of a load, the passes' fetching ahead and appending, and the registries' answers to the
// load. Include only from engine/main/NiSceneStream*.cpp.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiObject.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiTextBlock.h"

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

namespace NiSceneStreamInternals
{
// Arrays that take one entry at a time double, so that many appends stay linear.
inline void GrowToAppend(NiPtrArrayBase& array)
{
    if (array.GetEndIndex() >= array.GetCapacity())
        array.SetSize(array.GetCapacity() < 16 ? 16 : 2 * array.GetCapacity());
}

// The passes over the loaded objects call each one in file order; objects that far ahead
// are fetched meanwhile, since a large file's objects have left the cache by then.
inline constexpr std::uint32_t kFetchAhead = 8;

inline void FetchAhead(const NiPtrArray<NiObject>& objects, std::uint32_t index)
{
    if (const NiObject* ahead = objects.GetAt(index + kFetchAhead))
        __builtin_prefetch(ahead, 1);
}

// The create function registered for a class name; false when there is none or no registries.
bool FindCreateFunction(const char* name, NiSceneStream::CreateFunction& function);
// The registered post-load callbacks; null when there are no registries.
const NiPtrArray<void>* PostLoadCallbacks();
} // namespace NiSceneStreamInternals
