// Paths and polylines turned into points on the terrain's smooth surface, for drawing a
// walk's line and for laying ways: points where the ground turns, at fixed spacings, or
// in steps that keep within a height limit.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
// Overwrites point.z with the ground height under x and y and leaves x and y alone; a null normal
// asks for the height alone. Callers stop on false.
bool SamplingHeight(NiPoint3& point, NiPoint3* normal)
{
    return TERRAINIMPL()->GetHeight(point.x, point.y, false, point.z, normal);
}

// Compares with the last entry only, z included, so a corner shared by two segments goes in once
// while a path that later crosses its own line keeps both points.
void SamplingAppendDistinct(STDvector<NiPoint3>& out, const NiPoint3& point)
{
    if (out.empty() || !(out.back() == point))
        out.push_back(point);
}

float SamplingDot(const NiPoint3& a, const NiPoint3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The cell is dropped and z is a placeholder until SamplingHeight fills it.
NiPoint3 SamplingPoint(const cPosition& position)
{
    return NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}

// Walks a segment in steps, appending a point where the ground turns against the last
// appended point's normal by more than the angle whose cosine is c.
class SegmentSampler
{
public:
    SegmentSampler(STDvector<NiPoint3>& out, float c, float step) : m_out(out), m_c(c), m_step(step) {}

    // Must succeed before Advance is called or m_length is read. It appends the segment's first
    // point and restarts the reference normal there, so turns are not carried over a corner.
    bool Start(const NiPoint3& from, const NiPoint3& to)
    {
        m_point = from;
        if (!SamplingHeight(m_point, &m_reference))
            return false;
        SamplingAppendDistinct(m_out, m_point);
        m_ux = to.x - from.x;
        m_uy = to.y - from.y;
        m_length = std::sqrt(m_ux * m_ux + m_uy * m_uy);
        // Two equal corners give a zero direction instead of a division by zero.
        const float inverse = m_length > 0.000001f ? 1.0f / m_length : 0.0f;
        m_ux *= inverse;
        m_uy *= inverse;
        return true;
    }

    // The next point; forced ones are appended whatever the ground does.
    bool Advance(bool forced)
    {
        m_point.x += m_ux * m_step;
        m_point.y += m_uy * m_step;
        NiPoint3 normal;
        if (!SamplingHeight(m_point, &normal))
            return false;
        // The reference changes only when a point is appended, so gentle turns add up: with a
        // limit of 10 degrees and ground turning 4 degrees per step, the third step (12 degrees)
        // gets the point.
        if (forced || std::fabs(SamplingDot(normal, m_reference)) < m_c)
        {
            m_out.push_back(m_point);
            m_reference = normal;
        }
        return true;
    }

    float m_length = 0.0f;

private:
    STDvector<NiPoint3>& m_out;
    float m_c;
    float m_step;
    NiPoint3 m_point;
    NiPoint3 m_reference;
    float m_ux = 0.0f;
    float m_uy = 0.0f;
};
} // namespace

// Points are added behind whatever out already holds, and those added before a failed height
// lookup stay in it when false is returned.
bool CollisionSystemImpl::SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float angle,
                                              float step, float spacing)
{
    if (!path || path->size() < 2)
        return false;
    // A step that does not advance would never end the walk.
    if (!(step > 0.0f) || !std::isfinite(step))
        return false;
    const float c = std::cos(angle * 3.14159265358979323846f / 180.0f);
    // A step that would end closer than a quarter step to the segment's end is left out, since the
    // corner itself gets a point.
    const float minimum = step * 0.25f;
    SegmentSampler sampler(out, c, step);
    const int32 count = path->size();
    for (int32 e = 0; e + 1 < count; ++e)
    {
        if (!sampler.Start(SamplingPoint(path->position(e)), SamplingPoint(path->position(e + 1))))
            return false;
        float length = sampler.m_length;
        // With length 100, spacing 30 and step 10, per is 3 and nine steps are walked, the ones at
        // 30, 60 and 90 forced; the remaining 10 go to the loop below. With length 90 the last
        // forced point would fall on the corner, so only eight are walked.
        if (spacing > 0.0f && spacing < length)
        {
            // A spacing shorter than the step visits no points here (per is 0).
            const int64 per = static_cast<int64>(spacing / step);
            const float spans = std::trunc(length / spacing);
            const float covered = spans * spacing;
            int64 points = static_cast<int64>(spans) * per;
            if (points > 0 && minimum > length - covered)
                --points;
            // When per is 0 points is 0 too, so the remainder by per is never evaluated.
            for (int64 k = 1; k <= points; ++k)
                if (!sampler.Advance(k % per == 0))
                    return false;
            length -= covered;
        }
        // With step 10, a rest of 35 gives points at 10, 20 and 30; a rest of 32 stops after 20,
        // because 30 would lie only 2 from the end.
        for (int64 k = static_cast<int64>(length / step); k > 0 && !(minimum > length - step); --k)
        {
            length -= step;
            if (!sampler.Advance(false))
                return false;
        }
    }
    // Start appends only the beginning of each segment, so the path's end is added here.
    NiPoint3 last = SamplingPoint(path->position(count - 1));
    if (!SamplingHeight(last, nullptr))
        return false;
    SamplingAppendDistinct(out, last);
    return true;
}

// Consumes points: each step overwrites the start of the current segment with the point reached,
// so a pass of the loop either shortens that segment or moves to the next.
bool CollisionSystemImpl::SamplePolylineOnTerrain(STDvector<NiPoint3>& points, STDvector<NiPoint3>& out, float limit,
                                                  const STDvector<float>& distances, bool noLast)
{
    if (points.size() < 2 || distances.empty())
        return false;
    // Distances that do not advance would never end the walk.
    for (const float d : distances)
        if (!(d > 0.0f) || !std::isfinite(d))
            return false;
    bool finished = false;
    std::size_t i = 0;
    while (i + 1 < points.size())
    {
        NiPoint3 current = points[i];
        if (!SamplingHeight(current, nullptr))
            return false;
        // The point a step reached was appended when it was reached.
        SamplingAppendDistinct(out, current);
        const NiPoint3& next = points[i + 1];
        float ux = next.x - current.x;
        float uy = next.y - current.y;
        const float length = std::sqrt(ux * ux + uy * uy);
        const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
        ux *= inverse;
        uy *= inverse;
        bool stepped = false;
        NiPoint3 reached = current;
        // Keeps the farthest distance before the first failure. With distances 10, 20, 40 and
        // limit 5, rises of 2, 4 and 7 reach 20; a rise of 6 at 10 ends the search without trying
        // 20.
        for (const float d : distances)
        {
            if (!(d <= length))
                break;
            NiPoint3 candidate(current.x + ux * d, current.y + uy * d, 0.0f);
            if (!SamplingHeight(candidate, nullptr) || !(std::fabs(candidate.z - current.z) <= limit))
                break;
            reached = candidate;
            stepped = true;
        }
        // When even the shortest distance fails, it is taken anyway at the old height so the walk
        // goes on. The next pass looks up the ground there and, if its height differs, appends a
        // second point at the same x and y, making a vertical step.
        if (!stepped && distances.front() < length)
        {
            reached = NiPoint3(current.x + ux * distances.front(), current.y + uy * distances.front(), current.z);
            stepped = true;
        }
        // A step too small to move the point in float ends the segment like no step.
        if (!stepped || (reached.x == current.x && reached.y == current.y))
        {
            // Any rest too short for a step is skipped; the next corner becomes the start and is
            // appended by the next pass or by the closing block.
            ++i;
            finished = true;
            continue;
        }
        out.push_back(reached);
        points[i] = reached;
    }
    if (!noLast && finished)
    {
        NiPoint3 last = points.back();
        if (!SamplingHeight(last, nullptr))
            return false;
        SamplingAppendDistinct(out, last);
    }
    return true;
}

bool CollisionSystemImpl::SamplePathPointsOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float limit,
                                                    const STDvector<float>& distances, bool noLast)
{
    if (!path)
        return false;
    STDvector<NiPoint3> points;
    for (int32 i = 0; i < path->size(); ++i)
        points.push_back(SamplingPoint(path->position(i)));
    return SamplePolylineOnTerrain(points, out, limit, distances, noLast);
}

bool CollisionSystemImpl::SamplePath(PathEnginePath* path, STDvector<NiPoint3>& out, float maxAngle, float step,
                                     float maxDistance)
{
    if (!path || path->size() < 2)
        return false;
    // A maxDistance that is not finite becomes 0, which turns the fixed spacing off and leaves
    // only the ground's turns.
    if (step > 0.0f && std::isfinite(step))
        return SamplePathOnTerrain(path, out, maxAngle, step, std::isfinite(maxDistance) ? maxDistance : 0.0f);
    for (int32 i = 0; i < path->size(); ++i)
    {
        NiPoint3 corner = SamplingPoint(path->position(i));
        if (!SamplingHeight(corner, nullptr))
            return false;
        SamplingAppendDistinct(out, corner);
    }
    return true;
}

bool CollisionSystemImpl::StepPath(const STDvector<NiPoint3>& points, STDvector<NiPoint3>& out,
                                   const STDvector<float>& lengths, float maxHeightChange, bool noFinal)
{
    STDvector<float> usable;
    for (const float length : lengths)
        if (length > 0.0f && std::isfinite(length))
            usable.push_back(length);
    // The walk overwrites its input, so it gets a copy and the caller's points stay as they were.
    STDvector<NiPoint3> walk(points);
    return !usable.empty() && SamplePolylineOnTerrain(walk, out, maxHeightChange, usable, noFinal);
}

bool CollisionSystemImpl::StepPath(PathEnginePath* path, STDvector<NiPoint3>& out, const STDvector<float>& lengths,
                                   float maxHeightChange, bool noFinal)
{
    if (!path)
        return false;
    STDvector<NiPoint3> points;
    for (int32 i = 0; i < path->size(); ++i)
        points.push_back(SamplingPoint(path->position(i)));
    return StepPath(points, out, lengths, maxHeightChange, noFinal);
}
