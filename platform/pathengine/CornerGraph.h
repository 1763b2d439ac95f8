#pragma once
// The path search's graph over one scene's free expansion corners, kept with the scene while
// the world does not change: each corner's visible neighbours (along edges tangent at both
// ends, listed when it is first expanded), and the search's working arrays, so that a query
// neither scans every corner at each step nor allocates once warm.
#include <cstdint>
#include <vector>

#include "platform/pathengine/PathGeometry.h"

class ExpansionSet;

class CornerGraph
{
public:
    struct Corner
    {
        pathgeom::Pt at, previous, next; // its expansion's neighbouring corners
    };
    enum Sight : std::uint8_t
    {
        kUnknown,
        kFree,
        kBlocked,
    };
    struct Link
    {
        double length = 0;
        std::int32_t to = 0;
        std::int8_t side = 0; // the side of the edge the corner's obstacle lies on
        Sight sight = kUnknown;
    };
    // An edge on the search's open list; its sight is tested when it is taken.
    struct Entry
    {
        double f, g;
        std::int32_t node, parent;
        Link* link; // null for edges from the start and to goals
    };
    // Working arrays of one search, indexed by node (corners, the start, then goals); a
    // node's marks count only when they carry the search's stamp.
    struct Scratch
    {
        std::vector<Entry> open;
        std::vector<pathgeom::Pt> goals;
        std::vector<double> g, bestFree;
        std::vector<std::int32_t> parent;
        std::vector<std::uint32_t> closed, offered;
        std::uint32_t stamp = 0;
        bool busy = false; // a query asked its callback, which may start another
    };

    explicit CornerGraph(std::vector<Corner> corners);

    const std::vector<Corner>& corners() const { return m_corners; }
    // Corner u's edges tangent at u: first the `tangentCount` free ones tangent at their end
    // too (all a shortest path can use), then those that can only end paths away, their sight
    // tested when taken.
    std::vector<Link>& links(std::int32_t u, std::size_t& tangentCount, const ExpansionSet& scene);
    Scratch& scratch() { return m_scratch; }

private:
    bool seesListed(std::int32_t v, std::int32_t u) const;

    std::vector<Corner> m_corners;
    std::vector<std::vector<Link>> m_links;
    std::vector<std::size_t> m_tangentCount;
    std::vector<char> m_listed;
    std::vector<Link> m_ends;
    Scratch m_scratch;
};
