/*
 * Turns a mesh and its skin data into partition records through a fixed chain of passes over
 * shared member lists. The skin's weights are regrouped by vertex, trimmed until each triangle and
 * then each vertex keeps to its bone limit, and reduced to bone sets that are merged into
 * palettes. Triangles are then handed to the sets and one record is written per set. The order
 * matters: the sets are taken from the trimmed influences, and m_kAssignment stores positions in
 * m_kSets, so the sets must not move once AssignTriangles is done.
 */
#include "engine/main/NiSkinPartitionBuilder.h"

#include <algorithm>
#include <iterator>

#include "engine/main/NiSkinData.h"
#include "engine/main/NiTriBasedGeomData.h"

namespace
{
// This number also settles ties: LimitTriangleBones scans the buckets from 0 upward, so another
// value can make it drop a different one of several equally light bones.
constexpr std::uint32_t kBuckets = 37;

// Scales the weights to a sum of 1: 0.2 and 0.6 become 0.25 and 0.75.
template <class List> void Renormalize(List& influences)
{
    float sum = 0.0f;
    for (const auto& influence : influences)
        sum += influence.m_fWeight;
    // All-zero weights stay as they are.
    if (sum == 0.0f)
        return;
    for (auto& influence : influences)
        influence.m_fWeight /= sum;
}

// Both lists must be in ascending order, as std::includes requires; TriangleBones and Union
// deliver them so. Equal sets contain each other, and an empty set is contained in any set.
bool Contains(const std::vector<std::uint16_t>& outer, const std::vector<std::uint16_t>& inner)
{
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

// Bones in both sets appear once, and the result stays in ascending order for Contains and for the
// binary search in FillRecord.
std::vector<std::uint16_t> Union(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
    std::vector<std::uint16_t> result;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
    return result;
}
} // namespace

NiSkinPartitionBuilder::NiSkinPartitionBuilder(const NiTriBasedGeomData& data, const NiSkinData& skin,
                                               std::uint8_t bonesPerPartition, std::uint8_t bonesPerVertex)
    : m_kData(data), m_kSkin(skin), m_uiBonesPerPartition(bonesPerPartition),
      m_uiBonesPerVertex(bonesPerVertex), m_usVertices(data.GetVertexCount()),
      m_usTriangles(data.GetTriangleCount())
{
}

bool NiSkinPartitionBuilder::Build(bool wantPaletteIndices, std::uint32_t& count,
                                   NiSkinPartition::Partition*& partitions)
{
    count = 0;
    partitions = nullptr;
    GatherInfluences();
    if (m_kData.GetVertices())
    {
        std::uint16_t* order = nullptr;
        std::uint16_t* rank = nullptr;
        // SortVertices hands over two arrays that are copied and freed here. TwinsOf uses m_kRank
        // to find a vertex's place in m_kOrder and passes the same 0x1 to CompareVertices, so that
        // vertices comparing equal are neighbours in that order. Without positions both lists stay
        // empty and no vertex has twins.
        m_kData.SortVertices(order, rank, 0x1);
        m_kOrder.assign(order, order + m_usVertices);
        m_kRank.assign(rank, rank + m_usVertices);
        delete[] order;
        delete[] rank;
    }
    // This is the one pass that can fail, and it runs before the records are allocated, so
    // partitions is still null on that return.
    if (!LimitTriangleBones())
        return false;
    LimitVertexBones();
    CollectBoneSets();
    MergeBoneSets();
    AssignTriangles();
    count = static_cast<std::uint32_t>(m_kSets.size());
    if (count == 0)
        return true;
    partitions = new NiSkinPartition::Partition[count];
    for (std::uint32_t p = 0; p < count; ++p)
        FillRecord(p, wantPaletteIndices, partitions[p]);
    return true;
}

// The skin lists vertices by bone; this turns it round into bones by vertex. Bones are visited in
// ascending order, so each vertex's list is in ascending bone order too, which TwinsOf needs to
// compare two lists entry by entry.
void NiSkinPartitionBuilder::GatherInfluences()
{
    m_kInfluences.assign(m_usVertices, {});
    const NiSkinData::BoneData* bones = m_kSkin.GetBoneData();
    // Bone numbers are kept in 16 bits, so 65535 is the highest one that can be taken.
    const std::uint32_t boneCount = std::min<std::uint32_t>(m_kSkin.GetBoneCount(), 0x10000);
    for (std::uint32_t b = 0; b < boneCount; ++b)
    {
        if (!bones[b].m_pkBoneVertData)
            continue;
        for (std::uint16_t k = 0; k < bones[b].m_usVerts; ++k)
        {
            const NiSkinData::BoneVertData& weight = bones[b].m_pkBoneVertData[k];
            // Weights for vertices beyond the mesh are skipped, and the rest are renormalized
            // below once all bones have been seen.
            if (weight.m_usVertex < m_usVertices)
                m_kInfluences[weight.m_usVertex].push_back({static_cast<std::uint16_t>(b), weight.m_fWeight});
        }
    }
    for (auto& influences : m_kInfluences)
        Renormalize(influences);
}

bool NiSkinPartitionBuilder::Corners(std::uint16_t triangle, std::uint16_t corner[3]) const
{
    m_kData.GetTriangleIndices(triangle, corner[0], corner[1], corner[2]);
    // Callers index m_kInfluences with the corners without testing them again, so the range test
    // has to stay here.
    if (corner[0] >= m_usVertices || corner[1] >= m_usVertices || corner[2] >= m_usVertices)
        return false;
    return corner[0] != corner[1] && corner[1] != corner[2] && corner[0] != corner[2];
}

// The distinct bones of the three corners in ascending order: corners with bones {2, 5}, {5} and
// {1, 2} give {1, 2, 5}.
NiSkinPartitionBuilder::BoneSet NiSkinPartitionBuilder::TriangleBones(const std::uint16_t corner[3]) const
{
    BoneSet bones;
    for (int c = 0; c < 3; ++c)
        for (const Influence& influence : m_kInfluences[corner[c]])
            bones.push_back(influence.m_usBone);
    std::sort(bones.begin(), bones.end());
    bones.erase(std::unique(bones.begin(), bones.end()), bones.end());
    return bones;
}

// Walks outward from the vertex's place in the sorted order, both ways, until CompareVertices
// reports a difference. A neighbour with other bones is passed over without ending the walk. The
// vertex itself is not in the result.
std::vector<std::uint16_t> NiSkinPartitionBuilder::TwinsOf(std::uint16_t vertex) const
{
    std::vector<std::uint16_t> twins;
    if (m_kOrder.empty())
        return twins;
    const auto sameBones = [this, vertex](std::uint16_t other)
    {
        const auto& a = m_kInfluences[vertex];
        const auto& b = m_kInfluences[other];
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](const Influence& x, const Influence& y) { return x.m_usBone == y.m_usBone; });
    };
    // Signed, so the downward walk can reach -1 and stop there.
    const std::int32_t at = m_kRank[vertex];
    for (std::int32_t k = at - 1; k >= 0 && m_kData.CompareVertices(m_kOrder[k], vertex, 0x1) == 0; --k)
        if (sameBones(m_kOrder[k]))
            twins.push_back(m_kOrder[k]);
    for (std::int32_t k = at + 1; k < m_usVertices && m_kData.CompareVertices(m_kOrder[k], vertex, 0x1) == 0;
         ++k)
        if (sameBones(m_kOrder[k]))
            twins.push_back(m_kOrder[k]);
    return twins;
}

// True also when the vertex does not have the bone. Taking the last bone leaves an empty list and
// returns false, which makes Build give up. Otherwise the rest is scaled up: dropping 0.2 from
// 0.5, 0.3 and 0.2 leaves 0.625 and 0.375.
bool NiSkinPartitionBuilder::RemoveBone(std::uint16_t vertex, std::uint16_t bone)
{
    auto& influences = m_kInfluences[vertex];
    const auto found =
        std::find_if(influences.begin(), influences.end(),
                     [bone](const Influence& influence) { return influence.m_usBone == bone; });
    if (found == influences.end())
        return true;
    influences.erase(found);
    if (influences.empty())
        return false;
    Renormalize(influences);
    return true;
}

// Drops the lightest bone of a triangle until the triangle fits in a partition. Corners are
// shared, so this changes other triangles too, but it can only take bones from them; triangles
// already handled stay within the limit.
bool NiSkinPartitionBuilder::LimitTriangleBones()
{
    struct Entry
    {
        std::uint16_t m_usBone;
        float m_fWeight;
    };
    std::vector<Entry> buckets[kBuckets];
    for (std::uint16_t t = 0; t < m_usTriangles; ++t)
    {
        std::uint16_t corner[3];
        if (!Corners(t, corner))
            continue;
        // The table is rebuilt on each pass because removing a bone renormalizes the remaining
        // weights. Each pass removes at least one influence, so the loop ends.
        for (;;)
        {
            // The triangle's bones with the largest weight each has at a corner; new keys go
            // to the front of their bucket (the back of each vector here).
            for (auto& bucket : buckets)
                bucket.clear();
            std::uint32_t distinct = 0;
            for (int c = 0; c < 3; ++c)
            {
                for (const Influence& influence : m_kInfluences[corner[c]])
                {
                    auto& bucket = buckets[influence.m_usBone % kBuckets];
                    const auto found = std::find_if(bucket.begin(), bucket.end(),
                                                    [&influence](const Entry& entry)
                                                    { return entry.m_usBone == influence.m_usBone; });
                    if (found == bucket.end())
                    {
                        bucket.push_back({influence.m_usBone, influence.m_fWeight});
                        ++distinct;
                    }
                    else
                    {
                        found->m_fWeight = std::max(found->m_fWeight, influence.m_fWeight);
                    }
                }
            }
            if (distinct <= m_uiBonesPerPartition)
                break;
            // A bone counts with its best corner: one with 0.05 at one corner and 0.9 at another
            // counts as 0.9 and outlasts a bone whose best is 0.2. The strict comparison keeps the
            // first of equal weights. There is an entry to find, since distinct exceeds the limit
            // and so is at least 1.
            const Entry* lightest = nullptr;
            for (const auto& bucket : buckets)
                for (auto entry = bucket.rbegin(); entry != bucket.rend(); ++entry)
                    if (!lightest || entry->m_fWeight < lightest->m_fWeight)
                        lightest = &*entry;
            const std::uint16_t bone = lightest->m_usBone;
            for (int c = 0; c < 3; ++c)
            {
                const auto& influences = m_kInfluences[corner[c]];
                // Besides never having had the bone, a corner may have lost it a moment ago as the
                // twin of an earlier corner.
                if (std::none_of(influences.begin(), influences.end(),
                                 [bone](const Influence& influence) { return influence.m_usBone == bone; }))
                    continue;
                // The twins must be found before anything is removed: once this corner has lost
                // the bone, its list no longer matches theirs.
                std::vector<std::uint16_t> losers = TwinsOf(corner[c]);
                losers.push_back(corner[c]);
                for (std::uint16_t vertex : losers)
                    if (!RemoveBone(vertex, bone))
                        return false;
            }
        }
    }
    return true;
}

void NiSkinPartitionBuilder::LimitVertexBones()
{
    for (auto& influences : m_kInfluences)
    {
        if (influences.size() <= m_uiBonesPerVertex)
            continue;
        // A stable sort lets the lower bone number win between equal weights at the cut.
        std::stable_sort(influences.begin(), influences.end(),
                         [](const Influence& a, const Influence& b) { return a.m_fWeight > b.m_fWeight; });
        influences.resize(m_uiBonesPerVertex);
        Renormalize(influences);
    }
}

// Keeps just the sets that no other set contains. If {1, 2} comes first, a later {1, 2, 3}
// replaces it, and a {2, 3} after that is skipped.
void NiSkinPartitionBuilder::CollectBoneSets()
{
    for (std::uint16_t t = 0; t < m_usTriangles; ++t)
    {
        std::uint16_t corner[3];
        if (!Corners(t, corner))
            continue;
        BoneSet bones = TriangleBones(corner);
        if (std::any_of(m_kSets.begin(), m_kSets.end(),
                        [&bones](const BoneSet& set) { return Contains(set, bones); }))
            continue;
        std::erase_if(m_kSets, [&bones](const BoneSet& set) { return Contains(bones, set); });
        m_kSets.push_back(std::move(bones));
    }
}

// Greedy: each round unites the pair that shares the most bones among those whose union fits in a
// partition, the first such pair on a tie. A round removes at least one set, so the loop ends.
void NiSkinPartitionBuilder::MergeBoneSets()
{
    for (;;)
    {
        // Starting below 0 lets a pair with nothing in common merge when no better one fits: with
        // a limit of 4, {1, 2, 3} and {5} share 0 bones and still become one set.
        std::int64_t bestShared = -1;
        std::size_t bestI = 0;
        std::size_t bestJ = 0;
        for (std::size_t i = 0; i < m_kSets.size(); ++i)
        {
            for (std::size_t j = i + 1; j < m_kSets.size(); ++j)
            {
                const std::size_t united = Union(m_kSets[i], m_kSets[j]).size();
                if (united > m_uiBonesPerPartition)
                    continue;
                const auto shared = static_cast<std::int64_t>(m_kSets[i].size() + m_kSets[j].size() - united);
                if (shared > bestShared)
                {
                    bestShared = shared;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (bestShared < 0)
            return;
        std::size_t i = bestI;
        m_kSets[i] = Union(m_kSets[i], m_kSets[bestJ]);
        // The last set moves into each freed place.
        const auto removeAt = [this, &i](std::size_t k)
        {
            // If the united set is the last one, it is about to move into place k, so i has to
            // follow it.
            if (i == m_kSets.size() - 1)
                i = k;
            m_kSets[k] = std::move(m_kSets.back());
            m_kSets.pop_back();
        };
        removeAt(bestJ);
        for (std::size_t k = 0; k < m_kSets.size();)
        {
            // The union can swallow sets that neither half contained: {1, 2, 5} with {3, 4, 5}
            // covers {2, 3}. After a removal k stays put, because another set has moved into that
            // place.
            if (k != i && Contains(m_kSets[i], m_kSets[k]))
                removeAt(k);
            else
                ++k;
        }
    }
}

// Gives each usable triangle a set holding all its bones. One exists, since the sets were
// collected from these same triangles and merging only enlarges them. Degenerate triangles keep -1
// and appear in no record.
void NiSkinPartitionBuilder::AssignTriangles()
{
    std::vector<bool> used(m_kSets.size(), false);
    m_kAssignment.assign(m_usTriangles, -1);
    for (std::uint16_t t = 0; t < m_usTriangles; ++t)
    {
        std::uint16_t corner[3];
        if (!Corners(t, corner))
            continue;
        const BoneSet bones = TriangleBones(corner);
        std::int32_t chosen = -1;
        // Sets already in use are tried first, which keeps the number of partitions down. With {1,
        // 2, 3} in use and {2, 3, 4} not, a triangle with bones {2, 3} goes to the first, and the
        // second may end up unused.
        for (std::size_t s = 0; s < m_kSets.size() && chosen < 0; ++s)
            if (used[s] && Contains(m_kSets[s], bones))
                chosen = static_cast<std::int32_t>(s);
        for (std::size_t s = 0; s < m_kSets.size() && chosen < 0; ++s)
        {
            if (!used[s] && Contains(m_kSets[s], bones))
            {
                chosen = static_cast<std::int32_t>(s);
                used[s] = true;
            }
        }
        m_kAssignment[t] = chosen;
    }
    // Sets no triangle uses go; the last set moves into each freed place with its triangles.
    for (std::size_t k = 0; k < m_kSets.size();)
    {
        if (used[k])
        {
            ++k;
            continue;
        }
        const std::size_t last = m_kSets.size() - 1;
        if (k != last)
        {
            m_kSets[k] = std::move(m_kSets[last]);
            // The flag moves along with the set, and k is not advanced, so a moved set that is
            // itself unused is removed on the next round.
            used[k] = used[last];
            for (std::int32_t& assigned : m_kAssignment)
                if (assigned == static_cast<std::int32_t>(last))
                    assigned = static_cast<std::int32_t>(k);
        }
        m_kSets.pop_back();
        used.pop_back();
    }
}

void NiSkinPartitionBuilder::FillRecord(std::uint32_t set, bool wantPaletteIndices,
                                        NiSkinPartition::Partition& record) const
{
    const BoneSet& bones = m_kSets[set];
    std::vector<std::uint16_t> faces;
    std::vector<std::uint16_t> vertexMap;
    // Mesh vertex to partition vertex, -1 until first met. Triangles (7, 3, 9) and (9, 3, 4) give
    // the vertex map 7, 3, 9, 4 and the faces 0, 1, 2, 2, 1, 3.
    std::vector<std::int32_t> local(m_usVertices, -1);
    for (std::uint16_t t = 0; t < m_usTriangles; ++t)
    {
        if (m_kAssignment[t] != static_cast<std::int32_t>(set))
            continue;
        std::uint16_t corner[3];
        // The result needs no test: a triangle has a set only if Corners accepted it in
        // AssignTriangles.
        Corners(t, corner);
        for (std::uint16_t vertex : corner)
        {
            if (local[vertex] < 0)
            {
                local[vertex] = static_cast<std::int32_t>(vertexMap.size());
                vertexMap.push_back(vertex);
            }
            faces.push_back(static_cast<std::uint16_t>(local[vertex]));
        }
    }
    // The palette has at least as many entries as a vertex has weights. A set of 2 bones with 4
    // per vertex gets 4 entries, the last two left at 0 by the value-initialized array.
    const std::uint32_t paletteSize =
        std::max<std::uint32_t>(static_cast<std::uint32_t>(bones.size()), m_uiBonesPerVertex);
    record.m_usVertices = static_cast<std::uint16_t>(vertexMap.size());
    record.m_usTriangles = static_cast<std::uint16_t>(faces.size() / 3);
    record.m_usBones = static_cast<std::uint16_t>(paletteSize);
    // With no strips, GetFaceCount gives 3 x triangles, which is the length of the list copied
    // below.
    record.m_usStrips = 0;
    record.m_pusBones = new std::uint16_t[paletteSize]();
    std::copy(bones.begin(), bones.end(), record.m_pusBones);
    record.m_pusVertexMap = new std::uint16_t[vertexMap.size()];
    std::copy(vertexMap.begin(), vertexMap.end(), record.m_pusVertexMap);
    record.m_pusTriList = new std::uint16_t[faces.size()];
    std::copy(faces.begin(), faces.end(), record.m_pusTriList);

    // The bone's position in the sorted set: in {3, 8, 12} bone 8 gives 1. The search finds the
    // bone itself, because the set holds all bones of its vertices, and the position fits a byte,
    // because the partition limit came in as one.
    const auto paletteIndex = [&bones](std::uint16_t bone)
    { return static_cast<std::uint8_t>(std::lower_bound(bones.begin(), bones.end(), bone) - bones.begin()); };
    // Two layouts. If the per-vertex and per-partition limits are equal, weight k belongs to
    // palette entry k and indices are optional. Otherwise each weight needs an index to its bone,
    // so the index array is made even when the caller did not ask for it.
    const bool indexed = m_uiBonesPerVertex != m_uiBonesPerPartition;
    const std::uint32_t perVertex = indexed ? m_uiBonesPerVertex : paletteSize;
    record.m_usBonesPerVertex = static_cast<std::uint16_t>(perVertex);
    record.m_pfWeights = new float[vertexMap.size() * perVertex]();
    if (indexed || wantPaletteIndices)
        record.m_pucBonePalette = new std::uint8_t[vertexMap.size() * perVertex]();
    for (std::size_t v = 0; v < vertexMap.size(); ++v)
    {
        const auto& influences = m_kInfluences[vertexMap[v]];
        float* weights = record.m_pfWeights + v * perVertex;
        std::uint8_t* palette = record.m_pucBonePalette ? record.m_pucBonePalette + v * perVertex : nullptr;
        if (indexed)
        {
            struct Slot
            {
                float m_fWeight;
                std::uint8_t m_ucIndex;
            };
            std::vector<Slot> slots;
            for (const Influence& influence : influences)
                if (slots.size() < perVertex)
                    slots.push_back({influence.m_fWeight, paletteIndex(influence.m_usBone)});
            // Unused slots get weight 0 and index 0, and sorting puts the heaviest first. With the
            // set {3, 8, 12} and 4 per vertex, bone 3 at 0.3 and bone 12 at 0.7 give weights 0.7,
            // 0.3, 0, 0 and indices 2, 0, 0, 0.
            slots.resize(perVertex, Slot{0.0f, 0});
            std::stable_sort(slots.begin(), slots.end(),
                             [](const Slot& a, const Slot& b) { return a.m_fWeight > b.m_fWeight; });
            for (std::uint32_t k = 0; k < perVertex; ++k)
            {
                weights[k] = slots[k].m_fWeight;
                palette[k] = slots[k].m_ucIndex;
            }
            continue;
        }
        // The same vertex in this layout, with 4 palette entries, gets weights 0.3, 0, 0.7, 0;
        // bones it lacks keep the zeros from the allocation, and the indices, if wanted, just
        // count 0, 1, 2, 3.
        for (const Influence& influence : influences)
            weights[paletteIndex(influence.m_usBone)] = influence.m_fWeight;
        if (palette)
            for (std::uint32_t k = 0; k < perVertex; ++k)
                palette[k] = static_cast<std::uint8_t>(k);
    }
}
