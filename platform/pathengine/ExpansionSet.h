#pragma once
// The obstacles of one query, expanded by the querying shape, with a bucket grid so that
// point and segment tests look only at the expansions near them. Copies share one built set,
// so that a mesh can keep the last one while its world does not change.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pathengine/PathGeometry.h"

class AgentImpl;
class CornerGraph;

class ExpansionSet
{
public:
    struct Expansion
    {
        std::vector<pathgeom::Pt> polygon; // clockwise
        pathgeom::Pt low, high;            // bounding box
        const AgentImpl* owner = nullptr;  // null for the mesh boundary
    };
    struct Hit
    {
        int expansion = -1;
        int edge = -1;
        pathgeom::Frac at;
    };

    void add(std::vector<pathgeom::Pt> polygon, const AgentImpl* owner);
    // A polygon made around the origin, placed at `at`.
    void add(const std::vector<pathgeom::Pt>& polygon, pathgeom::Pt at, const AgentImpl* owner);
    // Builds the bucket grid; call once after the last add.
    void index();
    // Empties the set for new adds, keeping its storage so that a rebuilt set of no more
    // expansions allocates nothing. Data a copy still shares is left to the copy.
    void reset();

    const std::vector<Expansion>& expansions() const;
    // Point, segment and nearness tests of this copy pass over the expansion of one agent
    // (null: none), so that agents asking in turn can share one set of all of them; the
    // shared set itself is unchanged. expansions() still lists every one.
    void passOver(const AgentImpl* agent) { m_passed = agent; }
    // The path search's graph over the free corners, kept with the set once built. It is of
    // the whole set, so a search takes it only from a copy that passes over nothing.
    std::shared_ptr<CornerGraph>& graph() const { return data().graph; }
    bool pointFree(pathgeom::Pt p) const;
    bool segmentFree(pathgeom::Pt a, pathgeom::Pt b) const;
    // The same, trying first the expansions that blocked recent tests (-1: none), which
    // neighbouring sight lines often share; a new blocker is remembered.
    bool segmentFree(pathgeom::Pt a, pathgeom::Pt b, int (&recent)[2]) const;
    // The expansion entered first along a-b (the lowest index on a tie).
    bool firstHit(pathgeom::Pt a, pathgeom::Pt b, Hit& hit) const;
    // Every expansion whose box comes within `reach` of p.
    void near(pathgeom::Pt p, pathgeom::i64 reach, std::vector<int>& out) const;

private:
    template <class Visit> bool visitAlong(pathgeom::Pt a, pathgeom::Pt b, bool wholeBox, Visit&& visit) const;
    int column(pathgeom::i64 x) const;
    int row(pathgeom::i64 y) const;

    struct Data
    {
        std::vector<Expansion> expansions;
        pathgeom::i64 originX = 0, originY = 0, cell = 1;
        int columns = 0, rows = 0;
        std::vector<int> buckets;                // bucket b holds [bucketFirst[b], bucketFirst[b + 1])
        std::vector<std::uint32_t> bucketFirst;
        std::vector<std::uint32_t> stamp;
        std::uint32_t visit = 0;
        std::shared_ptr<CornerGraph> graph;
        // Polygon storage of expansions a reset removed, taken again by the next adds.
        std::vector<std::vector<pathgeom::Pt>> spare;
    };
    // Made by the first add or index: a set a kept scene replaces never allocates one.
    Data& data() const;
    mutable std::shared_ptr<Data> m_data;
    const AgentImpl* m_passed = nullptr;
};
