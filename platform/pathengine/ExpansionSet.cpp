/*
 * Gathers expanded obstacle polygons and answers whether a point or segment is clear of them,
 * which one is entered first and which lie near. The adds come first, then index files each
 * bounding box in a bucket grid; before that visitAlong visits nothing. visitAlong picks
 * candidates by bucket, owner and box and leaves the exact polygon test to its caller. Copies
 * share the polygons, the grid and the visit stamps, so walks over copies must not overlap,
 * although they are const.
 */
#include "platform/pathengine/ExpansionSet.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace pathgeom;

void ExpansionSet::add(std::vector<Pt> polygon, const AgentImpl* owner)
{
    // Fewer than three points enclose nothing: no expansion is made and no index is used up.
    if (polygon.size() < 3)
        return;
    Expansion e;
    // Taken before polygon is moved from below.
    const Box bounds = BoundsOf(polygon);
    e.low = bounds.low;
    e.high = bounds.high;
    e.polygon = std::move(polygon);
    e.owner = owner;
    data().expansions.push_back(std::move(e));
}

// Shifts the polygon into a buffer kept by reset, if there is one, then hands it to the other add,
// which takes it over.
void ExpansionSet::add(const std::vector<Pt>& polygon, Pt at, const AgentImpl* owner)
{
    if (polygon.size() < 3)
        return;
    std::vector<Pt> placed;
    if (std::vector<std::vector<Pt>>& spare = data().spare; !spare.empty())
    {
        placed = std::move(spare.back());
        spare.pop_back();
        // Clearing keeps the capacity, so the reserve below allocates only for a larger polygon.
        placed.clear();
    }
    placed.reserve(polygon.size());
    for (const Pt& p : polygon)
        placed.push_back({p.x + at.x, p.y + at.y});
    add(std::move(placed), owner);
}

void ExpansionSet::reset()
{
    if (!m_data)
        return;
    // A copy still uses this data, so only this set's hold on it is dropped; the next add starts
    // fresh data.
    if (m_data.use_count() > 1)
    {
        m_data.reset();
        return;
    }
    Data& d = *m_data;
    for (Expansion& e : d.expansions)
        d.spare.push_back(std::move(e.polygon));
    d.expansions.clear();
    d.buckets.clear();
    d.bucketFirst.clear();
    d.stamp.clear();
    d.columns = d.rows = 0;
    d.visit = 0;
    // The graph belongs to the expansions just removed.
    d.graph.reset();
}

ExpansionSet::Data& ExpansionSet::data() const
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    return *m_data;
}

// A set without data answers with one shared empty list, so asking allocates nothing.
const std::vector<ExpansionSet::Expansion>& ExpansionSet::expansions() const
{
    static const std::vector<Expansion> s_none;
    return m_data ? m_data->expansions : s_none;
}

void ExpansionSet::index()
{
    data().buckets.clear();
    m_data->bucketFirst.clear();
    // 0 stands for not yet visited, as visitAlong never walks under that number.
    m_data->stamp.assign(m_data->expansions.size(), 0);
    if (m_data->expansions.empty())
    {
        m_data->columns = m_data->rows = 0;
        return;
    }
    Pt low = m_data->expansions[0].low, high = m_data->expansions[0].high;
    double area = 0;
    for (const Expansion& e : m_data->expansions)
    {
        low = {std::min(low.x, e.low.x), std::min(low.y, e.low.y)};
        high = {std::max(high.x, e.high.x), std::max(high.y, e.high.y)};
        // Bounds are inclusive: a box from 0 to 99 is 100 wide, and a flat box still has some
        // area.
        area += double(e.high.x - e.low.x + 1) * double(e.high.y - e.low.y + 1);
    }
    // About half an expansion's width per bucket, at most 256 buckets a side, and about 64
    // buckets per expansion at most: a few obstacles spread wide (a mesh boundary and its
    // walkers) would otherwise spend each rebuild summing empty buckets.
    const double expansions = double(m_data->expansions.size());
    const double mean = std::sqrt(area / expansions);
    const double extent = double(std::max(high.x - low.x, high.y - low.y)) + 1;
    // Four boxes 100 wide and high over an extent of 10000 give 50, about 39 and 625, so cells are
    // 625 wide: 16 columns, and 256 buckets for a square area. The 1.0 keeps the divisor above
    // zero.
    m_data->cell = i64(std::max({mean / 2, extent / 256.0, extent / (8.0 * std::sqrt(expansions)), 1.0}));
    m_data->originX = low.x;
    m_data->originY = low.y;
    m_data->columns = int((high.x - low.x) / m_data->cell) + 1;
    m_data->rows = int((high.y - low.y) / m_data->cell) + 1;
    // Buckets in one array: counted, summed to each bucket's end, then filled from the last
    // expansion back, which leaves each start in place and each bucket in index order.
    std::vector<std::uint32_t>& first = m_data->bucketFirst;
    const std::size_t count = std::size_t(m_data->columns) * std::size_t(m_data->rows);
    // One entry more than there are buckets, so that the last bucket also has an end to read.
    first.assign(count + 1, 0);
    // A box's bucket range found once (each bound is a division), walked row by row.
    const auto eachBucket = [&](const Expansion& e, auto&& visit)
    {
        const int c0 = column(e.low.x), c1 = column(e.high.x), r0 = row(e.low.y), r1 = row(e.high.y);
        for (int cy = r0; cy <= r1; ++cy)
        {
            const std::size_t rowStart = std::size_t(cy) * std::size_t(m_data->columns);
            for (int cx = c0; cx <= c1; ++cx)
                visit(rowStart + std::size_t(cx));
        }
    };
    for (const Expansion& e : m_data->expansions)
        eachBucket(e, [&](std::size_t b) { ++first[b]; });
    // Counts of 2, 0 and 1 become the ends 2, 2 and 3. Filling lowers them to the starts 0, 2 and
    // 2, while the closing entry set below stays 3.
    for (std::size_t b = 1; b < count; ++b)
        first[b] += first[b - 1];
    first[count] = first[count - 1];
    m_data->buckets.resize(first[count]);
    for (std::size_t i = m_data->expansions.size(); i-- > 0;)
        eachBucket(m_data->expansions[i], [&](std::size_t b) { m_data->buckets[--first[b]] = int(i); });
}

int ExpansionSet::column(i64 x) const
{
    // Places outside the grid fall into the border buckets, so callers may pass any point and need
    // no range check. With origin 0 and cell 625, x = -700 gives -1 and then column 0.
    return int(std::clamp<i64>((x - m_data->originX) / m_data->cell, 0, m_data->columns - 1));
}

int ExpansionSet::row(i64 y) const
{
    return int(std::clamp<i64>((y - m_data->originY) / m_data->cell, 0, m_data->rows - 1));
}

namespace
{
// Whether a box lies wholly on one side of the line through a and b (touching it at most),
// so that no segment of that line enters anything inside the box.
bool BoxBesideLine(Pt low, Pt high, Pt a, Pt b)
{
    const Pt d = Sub(b, a);
    // Equal ends make no line to lie beside, so the box stays in for the exact test.
    if (d.x == 0 && d.y == 0)
        return false;
    // The cross product varies linearly over the box, so its four corners settle the sign for
    // everything inside.
    const i64 s0 = Cross(d, Sub(low, a)), s1 = Cross(d, Sub({high.x, low.y}, a));
    const i64 s2 = Cross(d, Sub(high, a)), s3 = Cross(d, Sub({low.x, high.y}, a));
    return (s0 >= 0 && s1 >= 0 && s2 >= 0 && s3 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0 && s3 <= 0);
}
} // namespace

// Visits each expansion whose buckets the segment may touch, once; stops when visit says so.
template <class Visit> bool ExpansionSet::visitAlong(Pt a, Pt b, bool wholeBox, Visit&& visit) const
{
    if (!m_data || m_data->columns == 0)
        return true;
    // Each walk has its own number. When it wraps to 0 the old stamps are cleared, or one left
    // from long ago could equal a new number and hide an expansion.
    if (++m_data->visit == 0)
    {
        std::fill(m_data->stamp.begin(), m_data->stamp.end(), 0);
        m_data->visit = 1;
    }
    const i64 minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const i64 minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    const int c0 = column(minX), c1 = column(maxX);
    const int rowLow = row(minY), rowHigh = row(maxY);
    // From a's end, where a sight line leaving an obstacle is most often stopped.
    const int first = a.x <= b.x ? c0 : c1, step = a.x <= b.x ? 1 : -1;
    for (int cx = first; cx >= c0 && cx <= c1; cx += step)
    {
        // The segment's y over this column, widened by a bucket against rounding.
        int r0 = rowLow, r1 = rowHigh;
        // A vertical segment has no slope, and within a single column the segment's own rows are
        // already exact.
        if (!wholeBox && a.x != b.x && c0 != c1)
        {
            const double x0 = std::max<double>(double(minX), double(m_data->originX + i64(cx) * m_data->cell));
            const double x1 = std::min<double>(double(maxX), double(m_data->originX + i64(cx + 1) * m_data->cell));
            const double slope = double(b.y - a.y) / double(b.x - a.x);
            const double y0 = double(a.y) + (x0 - double(a.x)) * slope;
            const double y1 = double(a.y) + (x1 - double(a.x)) * slope;
            // With origin 0 and cells of 100, a segment from (0, 0) to (1000, 1000) spans y 300 to
            // 400 over column 3. Widened to 200 and 500, that reads rows 2 to 5 instead of 0 to
            // 10.
            r0 = std::max(r0, row(i64(std::floor(std::min(y0, y1))) - m_data->cell));
            r1 = std::min(r1, row(i64(std::ceil(std::max(y0, y1))) + m_data->cell));
        }
        for (int cy = r0; cy <= r1; ++cy)
        {
            const std::size_t bucket = std::size_t(cy) * std::size_t(m_data->columns) + std::size_t(cx);
            for (std::uint32_t k = m_data->bucketFirst[bucket]; k < m_data->bucketFirst[bucket + 1]; ++k)
            {
                const int i = m_data->buckets[k];
                // A box over several buckets turns up in each, and the stamp lets it through once.
                // A visitor must not start another walk on the same data: it would change the
                // number compared here.
                if (m_data->stamp[std::size_t(i)] == m_data->visit)
                    continue;
                m_data->stamp[std::size_t(i)] = m_data->visit;
                const Expansion& e = m_data->expansions[std::size_t(i)];
                // The test for null matters: the mesh boundary has a null owner and must still be
                // visited when no agent is passed over.
                if (m_passed && e.owner == m_passed)
                    continue;
                // The comparisons are strict, so a box that only touches the segment's box still
                // goes on to the next test.
                if (e.high.x < minX || e.low.x > maxX || e.high.y < minY || e.low.y > maxY)
                    continue;
                if (!wholeBox && BoxBesideLine(e.low, e.high, a, b))
                    continue;
                if (!visit(i, e))
                    return false;
            }
        }
    }
    return true;
}

bool ExpansionSet::pointFree(Pt p) const
{
    // The point is both ends of the walk, so exactly one bucket is read.
    return visitAlong(p, p, true, [&](int, const Expansion& e) { return !StrictlyInside(e.polygon, p); });
}

bool ExpansionSet::segmentFree(Pt a, Pt b) const
{
    return visitAlong(a, b, false, [&](int, const Expansion& e) { return !SegmentCrossesInterior(e.polygon, a, b); });
}

bool ExpansionSet::segmentFree(Pt a, Pt b, int (&recent)[2]) const
{
    const i64 minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const i64 minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (int r : recent)
    {
        if (r < 0)
            continue;
        // Remembered indices mean something only in the set they came from, so a caller starts
        // with a pair of -1 for each set.
        const Expansion& e = expansions()[std::size_t(r)];
        // This test does not go through visitAlong, so the passed agent has to be skipped here
        // too.
        if (m_passed && e.owner == m_passed)
            continue;
        if (e.high.x >= minX && e.low.x <= maxX && e.high.y >= minY && e.low.y <= maxY &&
            SegmentCrossesInterior(e.polygon, a, b))
            return false;
    }
    int blocker = -1;
    const bool free = visitAlong(a, b, false,
                                 [&](int i, const Expansion& e)
                                 {
                                     if (!SegmentCrossesInterior(e.polygon, a, b))
                                         return true;
                                     blocker = i;
                                     return false;
                                 });
    if (!free)
    {
        // The newest blocker goes first and the oldest drops out: {5, 2} and blocker 7 give {7,
        // 5}. The two are never equal, since a remembered blocker that stops the segment returns
        // above.
        recent[1] = recent[0];
        recent[0] = blocker;
    }
    return free;
}

bool ExpansionSet::firstHit(Pt a, Pt b, Hit& hit) const
{
    hit = Hit{};
    // Buckets come in no strict order along the segment, so the visitor never stops the walk and
    // compares every candidate.
    visitAlong(a, b, false,
               [&](int i, const Expansion& e)
               {
                   Frac at;
                   int edge = -1;
                   if (SegmentEnters(e.polygon, a, b, &at, &edge) &&
                       (hit.expansion < 0 || Less(at, hit.at) || (!Less(hit.at, at) && i < hit.expansion)))
                       hit = Hit{i, edge, at};
                   return true;
               });
    return hit.expansion >= 0;
}

void ExpansionSet::near(Pt p, i64 reach, std::vector<int>& out) const
{
    out.clear();
    // The square around p is walked as a whole box, so boxes are matched per axis: with reach 10
    // around 0, one starting at x = 10 counts and one at 11 does not. The order in out follows the
    // buckets, not the indices.
    visitAlong(Pt{p.x - reach, p.y - reach}, Pt{p.x + reach, p.y + reach}, true,
               [&](int i, const Expansion&)
               {
                   out.push_back(i);
                   return true;
               });
}
