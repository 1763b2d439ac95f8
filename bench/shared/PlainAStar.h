#pragma once
// The path benchmark's floor: a plain A* with a binary heap over the visibility graph of a
// field, made whole before the queries: the free corners of the expanded obstacles, linked
// where two corners see each other along a line tangent to the obstacle at both (all a
// shortest path can use). The straight-line distance to the goal is the heuristic. A query
// adds the start and the goal: their links to the corners are offered untested and their
// sight tested when taken from the heap, so that the floor pays no sight test its search
// never needs.
#include <cstdint>
#include <vector>

#include "tests/platform/pathengine/PathReference.h"

namespace benchpaths
{
class PlainAStar
{
public:
    explicit PlainAStar(const pathref::RefField& field);

    // The shortest length from start to goal, negative when there is no path.
    double shortest(pathref::RefPoint start, pathref::RefPoint goal);
    std::size_t nodeCount() const { return m_nodes.size(); }
    std::size_t linkCount() const;

private:
    struct Node
    {
        pathref::RefPoint at, previous, next; // next and previous corners of its expansion
        std::vector<std::pair<int, double>> links;
    };
    struct Entry
    {
        double f, g;
        int node;
        int from;      // the corner it was offered from; -1 for the start
        bool untested; // a link from the start or to the goal, its sight not yet known
        bool operator>(const Entry& other) const { return f > other.f; }
    };

    // True when the line from the node to the point does not cut into the node's expansion.
    bool tangent(const Node& node, pathref::RefPoint point) const;
    void offerStart(pathref::RefPoint start, pathref::RefPoint goal);
    void expand(int node, double g, pathref::RefPoint goal);

    const pathref::RefField& m_field;
    std::vector<Node> m_nodes;
    std::vector<Entry> m_heap;
    std::vector<double> m_best;
    std::vector<char> m_closed;
};
} // namespace benchpaths
