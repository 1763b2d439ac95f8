#pragma once
// A* over the corners of the expanded obstacles (those on the mesh, inside the query
// bounds and inside no expansion). A corner's visible neighbours are found when it is first
// expanded and kept with the scene; edges from the start and to goals are tested lazily,
// when taken from the open list. Only edges tangent at both ends and turning round the
// corner's own obstacle are offered, which is all a shortest path can use.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pathengine/PathGeometry.h"

class CornerGraph;
class ExpansionSet;
class MeshImpl;
class iQueryCallBack;

class PathSearch
{
public:
    // The callback is asked after every frequency x this many node expansions. The longest
    // terrain query of bench/PathBench takes about 1,000, three of the collision system's
    // fifteen questions at frequency 5.
    static constexpr int kExpansionsPerCallBack = 64;

    enum class Result
    {
        Found,
        None,
        Aborted,
    };

    PathSearch(const MeshImpl& mesh, const ExpansionSet& scene, const std::int64_t* bounds, iQueryCallBack* callBack);

    Result shortest(pathgeom::Pt start, pathgeom::Pt goal, std::vector<pathgeom::Pt>& out);
    // The shortest path to a point on or outside the square of half-size distance round flee.
    Result away(pathgeom::Pt start, pathgeom::Pt flee, std::int64_t distance, std::vector<pathgeom::Pt>& out);
    std::int64_t expansions() const { return m_expansions; }

private:
    struct Query;

    Result run(pathgeom::Pt start, bool away, pathgeom::Pt goalOrFlee, std::int64_t distance,
               std::vector<pathgeom::Pt>& out);
    bool inBounds(pathgeom::Pt p) const;
    void smooth(std::vector<pathgeom::Pt>& points) const;

    const MeshImpl& m_mesh;
    const ExpansionSet& m_scene;
    const std::int64_t* m_bounds;
    iQueryCallBack* m_callBack;
    std::shared_ptr<CornerGraph> m_graph;
    std::int64_t m_expansions = 0;
};
