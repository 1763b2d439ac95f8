#pragma once
// A brute-force reference for path queries, written apart from the library: obstacle
// expansions by gift wrapping, a separating-axis test for segments, the visibility graph
// over every free expansion corner and Dijkstra. Meshes are axis-aligned squares here.
#include <cstdint>
#include <utility>
#include <vector>

namespace pathref
{
struct RefPoint
{
    long long x = 0, y = 0;
};

struct RefField
{
    long long low = 0, high = 0;                  // the mesh square
    std::vector<std::vector<RefPoint>> expansions; // clockwise, boundary sides included
    std::vector<std::pair<RefPoint, RefPoint>> boxes; // of each expansion
};

// The field for an agent of `shape` among obstacles (absolute clockwise polygons) on the
// square [low, high]^2.
RefField MakeField(long long low, long long high, const std::vector<std::vector<RefPoint>>& obstacles,
                   const std::vector<RefPoint>& shape);
bool RefPointFree(const RefField& field, RefPoint p);
// True when the segment passes through some expansion's interior.
bool RefSegmentBlocked(const RefField& field, RefPoint a, RefPoint b);
bool RefSegmentBlockedBy(const std::vector<RefPoint>& polygon, RefPoint a, RefPoint b);

class RefGraph
{
public:
    explicit RefGraph(const RefField& field);
    // The shortest length, or a negative value when there is no path.
    double shortest(RefPoint start, RefPoint goal) const;
    double away(RefPoint start, RefPoint flee, long long distance) const;
    std::size_t nodeCount() const { return m_nodes.size(); }

private:
    std::vector<double> distancesFrom(RefPoint start) const;

    const RefField& m_field;
    std::vector<RefPoint> m_nodes;
    std::vector<std::vector<std::pair<int, double>>> m_edges;
};
} // namespace pathref
