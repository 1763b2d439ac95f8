/*
 * Builds a triangle mesh from read content and answers position, height, normal and surface
 * queries on it. build checks and copies the faces, connectFaces joins those sharing an edge and
 * collects the rest as boundary, mergeBoundary straightens that into longer segments, and
 * indexFaces prepares the lookup behind faceAt. Queries that take a position check that its cell
 * really holds the point before reading the face. Bad input is reported through the root and
 * answered with a neutral value. Agents, contexts and obstacle sets made here are handed to the
 * root.
 */
#include "platform/pathengine/MeshImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/ContextImpl.h"
#include "platform/pathengine/ObstacleSetImpl.h"
#include "platform/pathengine/RootImpl.h"
#include "platform/pathengine/ShapeImpl.h"

using namespace pathgeom;

// The root adopts the mesh only once it is built, so a failed build is simply deleted here and
// null returned; build has already reported the reason.
MeshImpl* MeshImpl::create(RootImpl& root, MeshContent&& content, const char* operation)
{
    auto* mesh = new MeshImpl(root);
    if (!mesh->build(std::move(content), operation))
    {
        delete mesh;
        return nullptr;
    }
    root.adopt(mesh);
    return mesh;
}

bool MeshImpl::build(MeshContent&& content, const char* operation)
{
    // Holds the first problem found. Later checks are skipped once it is set, so one call reports
    // one problem.
    const char* problem = nullptr;
    if (content.faces.empty())
        problem = "Mesh has no faces.";
    for (const MeshContent::Vertex& v : content.vertices)
        if (!problem && (!InRange(v.x) || !InRange(v.y) || !std::isfinite(v.z)))
            problem = "Mesh vertex out of range.";
    // One allocation for the whole mesh: a terrain's mesh has many thousands of faces.
    m_faces.reserve(m_faces.size() + content.faces.size());
    for (const MeshContent::Face& f : content.faces)
    {
        if (problem)
            break;
        Face face;
        for (int k = 0; k < 3; ++k)
        {
            if (f.vertex[k] < 0 || std::size_t(f.vertex[k]) >= content.vertices.size())
            {
                problem = "Mesh face vertex index out of range.";
                break;
            }
            const MeshContent::Vertex& v = content.vertices[std::size_t(f.vertex[k])];
            face.p[k] = {v.x, v.y};
            face.z[k] = std::isnan(f.cornerZ[k]) ? v.z : f.cornerZ[k];
        }
        if (problem)
            break;
        // A face whose corners lie on one line in plan is refused, however steep it is:
        // heightAtPosition divides by this cross product.
        if (Cross(Sub(face.p[1], face.p[0]), Sub(face.p[2], face.p[0])) == 0)
        {
            problem = "Mesh face without area.";
            break;
        }
        face.surfaceType = f.surfaceType;
        face.low = {std::min({face.p[0].x, face.p[1].x, face.p[2].x}), std::min({face.p[0].y, face.p[1].y, face.p[2].y})};
        face.high = {std::max({face.p[0].x, face.p[1].x, face.p[2].x}), std::max({face.p[0].y, face.p[1].y, face.p[2].y})};
        // Upward unit normal of the plane through the three corners.
        const double ax = double(face.p[1].x - face.p[0].x), ay = double(face.p[1].y - face.p[0].y),
                     az = double(face.z[1]) - double(face.z[0]);
        const double bx = double(face.p[2].x - face.p[0].x), by = double(face.p[2].y - face.p[0].y),
                     bz = double(face.z[2]) - double(face.z[0]);
        double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        // Corners may be listed either way round. Flat corners (0, 0), (0, 10), (10, 0) give nz =
        // -100, turned to 100 and then to the normal (0, 0, 1). nz is never 0 after the area
        // check, so length is not 0 either.
        if (nz < 0)
        {
            nx = -nx;
            ny = -ny;
            nz = -nz;
        }
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        face.normal[0] = float(nx / length);
        face.normal[1] = float(ny / length);
        face.normal[2] = float(nz / length);
        m_faces.push_back(face);
    }
    // m_faces may be partly filled at this point; create discards the whole mesh.
    if (problem)
    {
        m_root.report("NonFatal", problem, operation);
        return false;
    }
    // The order matters: mergeBoundary works on the segments connectFaces leaves. indexFaces reads
    // the first face, which the check for an empty mesh guarantees.
    connectFaces(content);
    mergeBoundary();
    indexFaces();
    return true;
}

void MeshImpl::connectFaces(const MeshContent& content)
{
    // Faces meet where they share an edge (either direction); edges of one face or of
    // more than two are boundary, in the order of their ends' positions. A terrain's mesh has
    // many thousands of faces: the edges are filed by their lower end in a few small arrays
    // rather than one record each.
    // The vertices numbered in the order of their positions, equal positions one number.
    const auto& vertices = content.vertices;
    std::vector<std::int32_t> order(vertices.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::int32_t(i);
    const auto before = [&](std::int32_t l, std::int32_t r) {
        return std::tie(vertices[std::size_t(l)].x, vertices[std::size_t(l)].y) <
               std::tie(vertices[std::size_t(r)].x, vertices[std::size_t(r)].y);
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<std::int32_t> rank(vertices.size());
    std::int32_t ranks = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        // Sorted neighbours differ only where the position changes: (0, 0), (0, 0), (5, 0) get
        // numbers 0, 0, 1. Faces that repeat a vertex instead of sharing it are therefore still
        // joined, and heights play no part.
        if (i > 0 && before(order[i - 1], order[i]))
            ++ranks;
        rank[std::size_t(order[i])] = ranks;
    }
    ++ranks;
    // The lower number goes first, so two faces running along an edge in opposite directions name
    // it alike.
    const auto ends = [&](std::size_t f, int k) {
        const std::int32_t a = rank[std::size_t(content.faces[f].vertex[k])];
        const std::int32_t b = rank[std::size_t(content.faces[f].vertex[(k + 1) % 3])];
        return std::pair<std::int32_t, std::int32_t>(std::min(a, b), std::max(a, b));
    };
    // Each edge's higher end and use (face * 3 + side), by lower end, in face order.
    std::vector<std::int32_t> next(std::size_t(ranks) + 1, 0);
    for (std::size_t f = 0; f < m_faces.size(); ++f)
        for (int k = 0; k < 3; ++k)
            ++next[std::size_t(ends(f, k).first) + 1];
    // Counts were filed one place up, so the sums are starts: edges per lower end of 2, 0 and 1
    // give 0, 2, 2 and 3.
    for (std::size_t r = 1; r < next.size(); ++r)
        next[r] += next[r - 1];
    std::vector<EdgeUse> uses(m_faces.size() * 3);
    for (std::size_t f = 0; f < m_faces.size(); ++f)
        for (int k = 0; k < 3; ++k)
        {
            const auto [low, high] = ends(f, k);
            // Each write moves the start of its lower end on by one. Side 2 of face 4 is stored as
            // 14, which connectEdge takes apart again by dividing by 3.
            uses[std::size_t(next[std::size_t(low)]++)] = {high, std::int32_t(f * 3) + k};
        }
    // next[r] is now where the edges of lower end r + 1 begin.
    std::vector<std::vector<Pt>> segments;
    // from carries the end of the previous group, because the filling has moved each start to its
    // group's end.
    for (std::size_t r = 0, from = 0; r + 1 < next.size(); from = std::size_t(next[r++]))
    {
        EdgeUse* const first = uses.data() + from;
        EdgeUse* const last = uses.data() + next[r];
        // A vertex has a few edges: sorted in place, uses of one edge in face order.
        for (EdgeUse* at = first; at != last; ++at)
            std::rotate(std::upper_bound(first, at, *at, [](const EdgeUse& l, const EdgeUse& h) { return l.first < h.first; }),
                        at, at + 1);
        // All uses in this group share the lower end, so equal higher ends next to each other are
        // uses of one edge.
        for (EdgeUse* run = first; run != last;)
        {
            EdgeUse* end = run;
            while (end != last && end->first == run->first)
                ++end;
            connectEdge(run, end, segments);
            run = end;
        }
    }
    m_boundary = std::move(segments);
}

// Takes all uses of one edge. Exactly two make the faces neighbours; a single use, or three and
// more, adds one boundary segment and leaves the connections as they were.
void MeshImpl::connectEdge(const EdgeUse* first, const EdgeUse* last, std::vector<std::vector<pathgeom::Pt>>& segments)
{
    const int f0 = first->second / 3, k0 = first->second % 3;
    if (last - first == 2)
    {
        const int f1 = first[1].second / 3, k1 = first[1].second % 3;
        m_faces[std::size_t(f0)].connection[k0] = f1;
        m_faces[std::size_t(f1)].connection[k1] = f0;
        return;
    }
    Pt a = m_faces[std::size_t(f0)].p[k0], b = m_faces[std::size_t(f0)].p[(k0 + 1) % 3];
    // The end with the lower x, then lower y, goes first, whichever way the face ran.
    if (b.x < a.x || (b.x == a.x && b.y < a.y))
        std::swap(a, b);
    segments.push_back({a, b});
}

// Starts from each unused segment and extends it at both ends while exactly one other unused
// segment continues in line.
void MeshImpl::mergeBoundary()
{
    // Collinear runs of boundary edges become one obstacle, so that a straight side is one
    // expansion rather than many overlapping ones.
    std::map<std::pair<i64, i64>, std::vector<std::size_t>> at;
    for (std::size_t i = 0; i < m_boundary.size(); ++i)
        for (const Pt& p : m_boundary[i])
            at[{p.x, p.y}].push_back(i);
    std::vector<bool> used(m_boundary.size(), false);
    std::vector<std::vector<Pt>> merged;
    for (std::size_t i = 0; i < m_boundary.size(); ++i)
    {
        if (used[i])
            continue;
        // Marked before growing, so that a run coming back to its first segment stops.
        used[i] = true;
        Pt ends[2] = {m_boundary[i][0], m_boundary[i][1]};
        // Every extension is compared with the first segment's direction, not with the previous
        // piece, so a run cannot bend gradually.
        const Pt direction = Sub(ends[1], ends[0]);
        for (int side = 0; side < 2; ++side)
            for (;;)
            {
                const auto& users = at[{ends[side].x, ends[side].y}];
                // One user is a loose end and three or more a junction; the run stops at either.
                if (users.size() != 2)
                    break;
                // One of the two users is the piece the run arrived by, already used, so the other
                // one is the candidate.
                const std::size_t next = users[0] == i || used[users[0]] ? users[1] : users[0];
                if (used[next])
                    break;
                const std::vector<Pt>& s = m_boundary[next];
                const Pt far = s[0] == ends[side] ? s[1] : s[0];
                if (Cross(direction, Sub(far, ends[side])) != 0)
                    break;
                used[next] = true;
                ends[side] = far;
            }
        // Segments (0, 0)-(10, 0), (10, 0)-(20, 0) and (20, 0)-(20, 10) leave two: (0, 0)-(20, 0)
        // and the upright one.
        merged.push_back({ends[0], ends[1]});
    }
    m_boundary = std::move(merged);
}

void MeshImpl::indexFaces()
{
    m_low = m_faces[0].low;
    m_high = m_faces[0].high;
    double area = 0;
    for (const Face& f : m_faces)
    {
        m_low = {std::min(m_low.x, f.low.x), std::min(m_low.y, f.low.y)};
        m_high = {std::max(m_high.x, f.high.x), std::max(m_high.y, f.high.y)};
        area += double(f.high.x - f.low.x + 1) * double(f.high.y - f.low.y + 1);
    }
    // A regular grid of split squares needs no bucket lists; the general buckets below are built
    // only for other meshes.
    if (indexSquares())
        return;
    const double extent = double(std::max(m_high.x - m_low.x, m_high.y - m_low.y)) + 1;
    // About the side of a mean face box, with roughly 512 buckets a side at most. Boxes of area
    // 10000 give buckets of 100 until the extent passes 51200.
    m_bucket = i64(std::max({std::sqrt(area / double(m_faces.size())), extent / 512.0, 1.0}));
    m_columns = std::int32_t((m_high.x - m_low.x) / m_bucket) + 1;
    m_rows = std::int32_t((m_high.y - m_low.y) / m_bucket) + 1;
    m_buckets.assign(std::size_t(m_columns) * std::size_t(m_rows), {});
    for (std::size_t i = 0; i < m_faces.size(); ++i)
    {
        const Face& f = m_faces[i];
        // A face goes into every bucket its box touches, so faceAt needs to read only the point's
        // own bucket. Going through the faces in order keeps each list ascending.
        for (i64 cx = (f.low.x - m_low.x) / m_bucket; cx <= (f.high.x - m_low.x) / m_bucket; ++cx)
            for (i64 cy = (f.low.y - m_low.y) / m_bucket; cy <= (f.high.y - m_low.y) / m_bucket; ++cy)
                m_buckets[std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx)].push_back(std::int32_t(i));
    }
}

// Checks the whole mesh before it sets any member, so a false return leaves nothing behind and
// indexFaces goes on with buckets.
bool MeshImpl::indexSquares()
{
    // Every face a right triangle on three corners of one grid square, each square split by
    // its two faces along one diagonal.
    const i64 side = m_faces[0].high.x - m_faces[0].low.x;
    if (side <= 0 || (m_high.x - m_low.x) % side || (m_high.y - m_low.y) % side)
        return false;
    const i64 columns = (m_high.x - m_low.x) / side, rows = (m_high.y - m_low.y) / side;
    // There are as many slots as faces. With no slot taken twice below, every square must end up
    // with both of its faces.
    if (2 * columns * rows != i64(m_faces.size()))
        return false;
    std::vector<std::int32_t> squares(m_faces.size(), -1);
    std::vector<int> missing(m_faces.size(), 0);
    for (std::size_t i = 0; i < m_faces.size(); ++i)
    {
        const Face& f = m_faces[i];
        if (f.high.x - f.low.x != side || f.high.y - f.low.y != side || (f.low.x - m_low.x) % side ||
            (f.low.y - m_low.y) % side)
            return false;
        int corners = 0; // square corners numbered x-high 1 + y-high 2; three distinct sum to 6 - the missing
        for (const Pt& p : f.p)
        {
            if ((p.x != f.low.x && p.x != f.high.x) || (p.y != f.low.y && p.y != f.high.y))
                return false;
            // build refuses faces without area, so the three corners are distinct: numbers 0, 1
            // and 2 sum to 3 and leave corner 3 missing.
            corners += (p.x == f.high.x ? 1 : 0) + (p.y == f.high.y ? 2 : 0);
        }
        const std::size_t square = std::size_t(((f.low.y - m_low.y) / side) * columns + (f.low.x - m_low.x) / side);
        // Faces come in ascending order, so the first slot of a square holds its lower face;
        // faceAt depends on this.
        const std::size_t slot = squares[2 * square] < 0 ? 2 * square : 2 * square + 1;
        if (squares[slot] >= 0)
            return false;
        squares[slot] = std::int32_t(i);
        missing[slot] = 6 - corners;
    }
    // The two missing corners must be opposite: 0 and 3, or 1 and 2, both give 3. Any other pair
    // would overlap and leave part of the square uncovered.
    for (std::size_t square = 0; 2 * square < squares.size(); ++square)
        if ((missing[2 * square] ^ missing[2 * square + 1]) != 3)
            return false;
    // The bucket size doubles as the square's side. m_buckets stays empty, and faceAt picks its
    // method by whether m_squares is filled.
    m_bucket = side;
    m_columns = std::int32_t(columns);
    m_rows = std::int32_t(rows);
    m_squares = std::move(squares);
    m_squareMissing.assign(missing.begin(), missing.end());
    return true;
}

// Gives back the faces, the boundary and both lookups while the object itself stays. With them
// empty, faceAt finds no face and no cell passes a range check.
void MeshImpl::goStale()
{
    PathHandle::goStale();
    m_faces.clear();
    m_faces.shrink_to_fit();
    m_boundary.clear();
    m_buckets.clear();
    m_buckets.shrink_to_fit();
    m_squares.clear();
    m_squares.shrink_to_fit();
    m_squareMissing.clear();
    m_squareMissing.shrink_to_fit();
    m_collisionPrepared.clear();
    m_pathPrepared.clear();
    for (KeptScene& kept : m_scenes)
        kept = KeptScene();
    m_boundaryExpansions = ShapeExpansions();
    m_boundaryScenes.clear();
}

// Shapes are remembered by address, so a forgotten one must leave both sets, or a later shape at
// that address would count as prepared.
void MeshImpl::forgetShape(const ShapeImpl* shape)
{
    m_collisionPrepared.erase(shape);
    m_pathPrepared.erase(shape);
}

void MeshImpl::destroy()
{
    // The objects belonging to this mesh go stale before it is released; a mesh that is already
    // stale skips the step.
    if (!m_stale)
        m_root.staleObjectsOf(this);
    m_root.release(this);
}

namespace
{
// Whether (u, v), within a grid square of the given side, lies in the face of the square's
// corners but the missing one (numbered x-high 1 + y-high 2), edges included.
bool InSquareHalf(std::uint8_t missing, i64 u, i64 v, i64 side)
{
    // With side 10 and corner 0 missing, (3, 8) sums to 11 and is inside, while (3, 4) sums to 7
    // and is not. Corners 0 and 3 go with the falling diagonal, 1 and 2 with the rising one. A
    // point on the diagonal is in both halves.
    switch (missing)
    {
    case 0:
        return u + v >= side;
    case 3:
        return u + v <= side;
    case 1:
        return v >= u;
    default:
        return v <= u;
    }
}
} // namespace

// Gives the lowest-numbered face holding p, edges included, or -1 off the mesh. Both lookups keep
// to that rule, so a point on a shared edge gets the same answer from either.
std::int32_t MeshImpl::faceAt(Pt p) const
{
    if ((m_buckets.empty() && m_squares.empty()) || p.x < m_low.x || p.y < m_low.y || p.x > m_high.x ||
        p.y > m_high.y)
        return -1;
    if (!m_squares.empty())
    {
        // The squares whose closed area holds p: one, or those meeting on its edge or corner.
        const i64 ox = p.x - m_low.x, oy = p.y - m_low.y;
        const i64 cx = ox / m_bucket, cy = oy / m_bucket;
        std::int32_t lowest = -1;
        // On a grid line the square before it also holds p: with side 10 and offset (20, 5),
        // columns 1 and 2 are tried in row 0.
        for (i64 x = ox % m_bucket == 0 ? cx - 1 : cx; x <= cx; ++x)
            for (i64 y = oy % m_bucket == 0 ? cy - 1 : cy; y <= cy; ++y)
            {
                // On the mesh's outer lines one of those squares does not exist. At the far edge
                // cx equals m_columns, and the square before it answers.
                if (x < 0 || y < 0 || x >= m_columns || y >= m_rows)
                    continue;
                // p in the square's own frame; each face is the half on one side of its diagonal.
                const i64 u = ox - x * m_bucket, v = oy - y * m_bucket;
                for (int k = 0; k < 2; ++k)
                {
                    const std::size_t slot = 2 * std::size_t(y * m_columns + x) + std::size_t(k);
                    const std::int32_t f = m_squares[slot];
                    if ((lowest < 0 || f < lowest) && InSquareHalf(m_squareMissing[slot], u, v, m_bucket))
                    {
                        lowest = f;
                        break; // the square's other face is higher
                    }
                }
            }
        return lowest;
    }
    // p lies within the mesh's box, so both quotients fall inside the bucket array.
    const auto& bucket = m_buckets[std::size_t((p.y - m_low.y) / m_bucket) * std::size_t(m_columns) +
                                   std::size_t((p.x - m_low.x) / m_bucket)];
    for (std::int32_t f : bucket) // ascending, so the first holder is the lowest
    {
        const Face& face = m_faces[std::size_t(f)];
        if (p.x >= face.low.x && p.x <= face.high.x && p.y >= face.low.y && p.y <= face.high.y &&
            InTriangle(face.p[0], face.p[1], face.p[2], p))
            return f;
    }
    return -1;
}

cPosition MeshImpl::positionAt(Pt p) const
{
    return cPosition(std::int32_t(p.x), std::int32_t(p.y), faceAt(p));
}

bool MeshImpl::checkPoint(std::int64_t x, std::int64_t y, const char* operation)
{
    if (InRange(x) && InRange(y))
        return true;
    m_root.report("NonFatal", "Coordinates out of range.", operation);
    return false;
}

// The cell is tested, not searched for: a position with a wrong cell fails even if its point is on
// the mesh. On a shared edge, either face is accepted.
bool MeshImpl::checkPosition(const cPosition& position, const char* operation)
{
    if (!checkPoint(position.x, position.y, operation))
        return false;
    if (position.cell >= 0 && std::size_t(position.cell) < m_faces.size())
    {
        const Face& f = m_faces[std::size_t(position.cell)];
        if (InTriangle(f.p[0], f.p[1], f.p[2], {position.x, position.y}))
            return true;
    }
    m_root.report("NonFatal", "Position not on the mesh.", operation);
    return false;
}

// live comes first, as a stale mesh has no faces to check against. The result points into m_faces
// and must not be kept past goStale.
const MeshImpl::Face* MeshImpl::faceOf(const cPosition& position, const char* operation)
{
    if (!live(operation) || !checkPosition(position, operation))
        return nullptr;
    return &m_faces[std::size_t(position.cell)];
}

std::int32_t MeshImpl::getNumberOf3DFaces()
{
    return live("getNumberOf3DFaces") ? std::int32_t(m_faces.size()) : 0;
}

std::int32_t MeshImpl::get3DFaceIndex(const cPosition& position)
{
    // The position's own cell is returned once checked, which on a shared edge need not be the
    // face that faceAt would pick.
    return faceOf(position, "get3DFaceIndex") ? position.cell : -1;
}

bool MeshImpl::get3DFaceVertex(std::int32_t face, std::int32_t corner, std::int32_t& x, std::int32_t& y, float& z)
{
    // The outputs are set before any check, so a caller that ignores a false return reads zeros.
    x = y = 0;
    z = 0.0f;
    if (!live("get3DFaceVertex"))
        return false;
    if (face < 0 || std::size_t(face) >= m_faces.size() || corner < 0 || corner > 2)
    {
        m_root.report("NonFatal", "Face or corner out of range.", "get3DFaceVertex");
        return false;
    }
    const Face& f = m_faces[std::size_t(face)];
    x = std::int32_t(f.p[corner].x);
    y = std::int32_t(f.p[corner].y);
    z = f.z[corner];
    return true;
}

std::int32_t MeshImpl::get3DFaceConnection(std::int32_t face, std::int32_t edge)
{
    if (!live("get3DFaceConnection"))
        return -1;
    if (face < 0 || std::size_t(face) >= m_faces.size() || edge < 0 || edge > 2)
    {
        m_root.report("NonFatal", "Face or edge out of range.", "get3DFaceConnection");
        return -1;
    }
    // Edge k runs from corner k to corner (k + 1) % 3, the numbering connectFaces used.
    return m_faces[std::size_t(face)].connection[edge];
}

bool MeshImpl::getGroundNormal(const cPosition& position, float& x, float& y, float& z)
{
    // A failed call leaves a straight upward normal.
    x = y = 0.0f;
    z = 1.0f;
    const Face* f = faceOf(position, "getGroundNormal");
    if (!f)
        return false;
    x = f->normal[0];
    y = f->normal[1];
    z = f->normal[2];
    return true;
}

std::int32_t MeshImpl::getSurfaceType(const cPosition& position)
{
    const Face* f = faceOf(position, "getSurfaceType");
    return f ? f->surfaceType : 0;
}

// The height is not used: where faces lie above one another, the lowest-numbered one is taken. Off
// the mesh, or on failure, the cell is -1.
cPosition MeshImpl::positionFor3DPoint(std::int32_t x, std::int32_t y, std::int32_t)
{
    if (!live("positionFor3DPoint") || !checkPoint(x, y, "positionFor3DPoint"))
        return cPosition(x, y, -1);
    return positionAt({x, y});
}

cPosition MeshImpl::positionFor3DPointF(float x, float y, float z)
{
    // This has to come before the casts, as converting a NaN or a float too large for the integer
    // type is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > float(kCoordinateLimit) ||
        std::fabs(y) > float(kCoordinateLimit))
    {
        m_root.report("NonFatal", "Coordinates not finite or out of range.", "positionFor3DPointF");
        return cPosition(0, 0, -1);
    }
    (void)z;
    // Rounding goes down on both sides of zero: -0.5 becomes -1, where a plain cast would give 0.
    return positionFor3DPoint(std::int32_t(std::floor(x)), std::int32_t(std::floor(y)), 0);
}

// A point on the mesh is returned as it is. Otherwise integer points beside every boundary segment
// are tried and the nearest one on a face within horizontalRange wins; the vertical arguments are
// ignored.
cPosition MeshImpl::positionNear3DPoint(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t horizontalRange,
                                        std::int32_t)
{
    if (!live("positionNear3DPoint") || !checkPoint(x, y, "positionNear3DPoint"))
        return cPosition(x, y, -1);
    const Pt p{x, y};
    if (faceAt(p) >= 0)
        return positionAt(p);
    // The nearest point of the boundary, then the nearest mesh point beside it.
    double best = double(std::max(horizontalRange, 0)) + 1e-9;
    // Stays at cell -1 if nothing lies within range. A negative range counts as 0.
    cPosition found(x, y, -1);
    for (const std::vector<Pt>& s : m_boundary)
    {
        const double dx = double(s[1].x - s[0].x), dy = double(s[1].y - s[0].y);
        // A collinear run that turns back on itself (a T-junction's edges) merges into a
        // point; the segments beside it hold that point.
        if (dx == 0.0 && dy == 0.0)
            continue;
        // The share of the way along the segment where (x, y) projects: for (0, 0)-(10, 0) and the
        // point (4, -3) it is 40 / 100 = 0.4, giving (4, 0). Clamping keeps the result between the
        // ends.
        double t = ((double(x) - double(s[0].x)) * dx + (double(y) - double(s[0].y)) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        const double qx = double(s[0].x) + t * dx, qy = double(s[0].y) + t * dy;
        // The nearest point seldom has whole coordinates, and its rounding may fall off the mesh,
        // so 16 integer points around it are tried: 4.5 gives 3 to 6 on that axis.
        for (i64 ox = -1; ox <= 2; ++ox)
            for (i64 oy = -1; oy <= 2; ++oy)
            {
                const Pt q{i64(std::floor(qx)) + ox, i64(std::floor(qy)) + oy};
                const double d = Distance(p, q);
                // The distance is compared first, which spares most lookups once a near point is
                // known. On a tie the later candidate replaces the earlier.
                if (d <= best && faceAt(q) >= 0)
                {
                    best = d;
                    found = positionAt(q);
                }
            }
    }
    return found;
}

float MeshImpl::heightAtPosition(const cPosition& position)
{
    const Face* f = faceOf(position, "heightAtPosition");
    if (!f)
        return 0.0f;
    // The plane through the corner heights, by barycentric weights.
    const double x = position.x, y = position.y;
    const double x0 = double(f->p[0].x), y0 = double(f->p[0].y);
    const double x1 = double(f->p[1].x), y1 = double(f->p[1].y);
    const double x2 = double(f->p[2].x), y2 = double(f->p[2].y);
    // Not zero, because build refuses faces without area. For corners (0, 0), (10, 0), (0, 10) it
    // is 100; with heights 0, 10 and 20, the point (5, 0) gets weights 0.5, 0.5 and 0, and so
    // height 5.
    const double det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
    const double w0 = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / det;
    const double w1 = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / det;
    const double w2 = 1.0 - w0 - w1;
    return float(w0 * f->z[0] + w1 * f->z[1] + w2 * f->z[2]);
}

// start is only checked. The answer is the face faceAt finds at the end point, or -1 when there is
// none.
std::int32_t MeshImpl::getCellForEndOfLine(const cPosition& start, std::int32_t x, std::int32_t y)
{
    if (!live("getCellForEndOfLine") || !checkPosition(start, "getCellForEndOfLine") ||
        !checkPoint(x, y, "getCellForEndOfLine"))
        return -1;
    return faceAt({x, y});
}

// Makes the same test as checkPosition, but a position that fails it is simply answered with false
// and not reported.
bool MeshImpl::positionIsValid(const cPosition& position)
{
    if (!live("positionIsValid"))
        return false;
    if (position.cell < 0 || std::size_t(position.cell) >= m_faces.size() || !InRange(position.x) ||
        !InRange(position.y))
        return false;
    const Face& f = m_faces[std::size_t(position.cell)];
    return InTriangle(f.p[0], f.p[1], f.p[2], {position.x, position.y});
}

// The kind passed to find has to match the type of the cast. Callers take a null result as no
// usable shape.
ShapeImpl* MeshImpl::shapeOf(PathEngineShape* shape, const char* operation)
{
    return static_cast<ShapeImpl*>(m_root.find(shape, HandleKind::Shape, operation));
}

namespace
{
const char* const kPreparationOptions[] = {"connectOverlappingShapeExpansions", nullptr};
}

void MeshImpl::prepareForCollision(PathEngineShape* shape, const char* const* options)
{
    if (!live("prepareForCollision"))
        return;
    m_root.checkOptions(options, kPreparationOptions, "prepareForCollision");
    // Preparing only records the shape, so doing it twice changes nothing and one release undoes
    // both.
    if (ShapeImpl* s = shapeOf(shape, "prepareForCollision"))
        m_collisionPrepared.insert(s);
}

bool MeshImpl::isPreparedForCollision(PathEngineShape* shape)
{
    ShapeImpl* s = live("isPreparedForCollision") ? shapeOf(shape, "isPreparedForCollision") : nullptr;
    return s && m_collisionPrepared.count(s);
}

void MeshImpl::releaseCollisionPreparation(PathEngineShape* shape)
{
    // Releasing a shape that was never prepared does nothing.
    if (ShapeImpl* s = live("releaseCollisionPreparation") ? shapeOf(shape, "releaseCollisionPreparation") : nullptr)
        m_collisionPrepared.erase(s);
}

void MeshImpl::prepareForPathFinding(PathEngineShape* shape, const char* const* options)
{
    if (!live("prepareForPathFinding"))
        return;
    m_root.checkOptions(options, kPreparationOptions, "prepareForPathFinding");
    if (ShapeImpl* s = shapeOf(shape, "prepareForPathFinding"))
        m_pathPrepared.insert(s);
}

bool MeshImpl::isPreparedForPathFinding(PathEngineShape* shape)
{
    ShapeImpl* s = live("isPreparedForPathFinding") ? shapeOf(shape, "isPreparedForPathFinding") : nullptr;
    return s && m_pathPrepared.count(s);
}

void MeshImpl::releasePathFindingPreparation(PathEngineShape* shape)
{
    if (ShapeImpl* s = live("releasePathFindingPreparation") ? shapeOf(shape, "releasePathFindingPreparation") : nullptr)
        m_pathPrepared.erase(s);
}

// Shape and position are checked before anything is allocated, so a refused call leaves no agent
// behind.
iAgent* MeshImpl::placeAgent(PathEngineShape* shape, const cPosition& position)
{
    if (!live("placeAgent"))
        return nullptr;
    ShapeImpl* s = shapeOf(shape, "placeAgent");
    if (!s || !checkPosition(position, "placeAgent"))
        return nullptr;
    auto* agent = new AgentImpl(m_root, *this, *s, position);
    m_root.adopt(agent);
    return agent;
}

PathEngineContext* MeshImpl::newContext()
{
    if (!live("newContext"))
        return nullptr;
    auto* context = new ContextImpl(m_root, *this);
    m_root.adopt(context);
    return context;
}

PathEngineObstacleSet* MeshImpl::newObstacleSet()
{
    if (!live("newObstacleSet"))
        return nullptr;
    auto* set = new ObstacleSetImpl(m_root, *this);
    m_root.adopt(set);
    return set;
}

// Null is returned both for no context and for an unusable one, and ok tells them apart: it is
// true for a null argument, false for a handle that is not found or belongs to another mesh.
// Callers must read ok before treating null as no context.
ContextImpl* MeshImpl::contextOf(PathEngineContext* context, const char* operation, bool& ok)
{
    ok = true;
    if (!context)
        return nullptr;
    auto* c = static_cast<ContextImpl*>(m_root.find(context, HandleKind::Context, operation));
    if (c && c->ownerMesh() != this)
    {
        m_root.report("NonFatal", "Context of another mesh.", operation);
        c = nullptr;
    }
    ok = c != nullptr;
    return c;
}
