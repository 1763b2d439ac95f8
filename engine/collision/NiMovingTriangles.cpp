/*
 * Finds the first contact of two triangles that move at constant velocity during a time step. Each
 * triangle's edges are swept against the other one held still, using the relative velocity, and
 * the earlier hit wins. A swept edge is a parallelogram: it is cut with the triangle's plane, and
 * the cut, a segment with a time at each end, is then clipped by barycentric coordinates. The best
 * time and point pass by reference through the edge tests, which only ever lower the time.
 */
#include "engine/collision/NiMovingTriangles.h"

#include <cfloat>
#include <utility>

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiBoxTreeLeaf.h"
#include "engine/main/NiPoint3.h"

bool NiMovingTriangles::FindContact(const NiBoxTreeLeaf& a, const NiBoxTreeLeaf& b, float& time, NiPoint3& point)
{
    const NiBoxTree& treeA = *a.m_kBox.m_pkOwner;
    const NiBoxTree& treeB = *b.m_kBox.m_pkOwner;
    // The step comes from the first tree alone, so the result holds for both only if they share
    // it.
    return FindContact(a.m_apkVertex, treeA.m_kVelocity, b.m_apkVertex, treeB.m_kVelocity, treeA.m_fTimeStep, time,
                       point);
}

bool NiMovingTriangles::FindContact(const NiPoint3* const a[3], const NiPoint3& velocityA, const NiPoint3* const b[3],
                                    const NiPoint3& velocityB, float timeStep, float& time, NiPoint3& point)
{
    // A triangle of no area touches nothing.
    const auto flat = [](const NiPoint3* const t[3])
    {
        const NiPoint3 normal = (*t[1] - *t[0]).Cross(*t[2] - *t[0]);
        // Written as a negated test so that a NaN normal counts as flat too.
        return !(normal.Dot(normal) > 0.0f);
    };
    if (flat(a) || flat(b))
        return false;
    // Start at the largest float so that any contact found replaces it.
    float timeA = FLT_MAX;
    float timeB = FLT_MAX;
    NiPoint3 pointA;
    NiPoint3 pointB;
    // Both directions are needed: an edge of A may pass through the face of B while no edge of B
    // reaches A, and the reverse.
    const bool hitA = SweptEdgesAgainstTriangle(a, velocityA - velocityB, timeStep, b, timeA, pointA);
    const bool hitB = SweptEdgesAgainstTriangle(b, velocityB - velocityA, timeStep, a, timeB, pointB);
    // Each search held the other triangle still; its point moves with that triangle.
    if (hitA && (!hitB || timeB >= timeA))
    {
        time = timeA;
        point = pointA + velocityB * timeA;
        return true;
    }
    if (hitB)
    {
        time = timeB;
        point = pointB + velocityA * timeB;
        return true;
    }
    return false;
}

bool NiMovingTriangles::SweptEdgesAgainstTriangle(const NiPoint3* const a[3], const NiPoint3& velocity,
                                                  float timeStep, const NiPoint3* const b[3], float& best,
                                                  NiPoint3& bestPoint)
{
    // Left unnormalised: only signs and ratios of plane distances are used later, and the length
    // cancels out of them.
    const NiPoint3 normal = (*b[1] - *b[0]).Cross(*b[2] - *b[0]);
    const float constant = normal.Dot(*b[0]);
    bool found = SweptEdgeAgainstTriangle(*a[0], *a[1], velocity, timeStep, normal, constant, b, best, bestPoint);
    // The call stands before found, since the short circuit would otherwise skip edges that may
    // hit earlier.
    found = SweptEdgeAgainstTriangle(*a[0], *a[2], velocity, timeStep, normal, constant, b, best, bestPoint) || found;
    found = SweptEdgeAgainstTriangle(*a[1], *a[2], velocity, timeStep, normal, constant, b, best, bestPoint) || found;
    return found;
}

bool NiMovingTriangles::SweptEdgeAgainstTriangle(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& velocity,
                                                 float timeStep, const NiPoint3& normal, float constant,
                                                 const NiPoint3* const b[3], float& best, NiPoint3& bestPoint)
{
    NiPoint3 q0, q1;
    float t0, t1;
    if (!PlaneAgainstSweptEdge(p0, p1, velocity, timeStep, normal, constant, q0, t0, q1, t1))
        return false;
    float c0[3], c1[3];
    if (!Barycentric(q0, *b[0], *b[1], *b[2], c0[0], c0[1], c0[2]) ||
        !Barycentric(q1, *b[0], *b[1], *b[2], c1[0], c1[1], c1[2]))
        return false;

    // q0 is the earlier end of the cut, so if it is inside the triangle it is the contact.
    NiPoint3 contact = q0;
    float contactTime = t0;
    int outside = -1;
    for (int i = 0; i < 3 && outside < 0; ++i)
        if (c0[i] < 0.0f)
            outside = i;
    if (outside >= 0)
    {
        // Follows the first coordinate outside at q0 to where it enters.
        if (c1[outside] < 0.0f)
            return false;
        // Where the coordinate reaches zero: from -0.2 at q0 to 0.6 at q1 gives -0.2 / -0.8 =
        // 0.25, a quarter of the way. The divisor is not zero, as c0 is negative and c1 is not.
        const float lambda = c0[outside] / (c0[outside] - c1[outside]);
        for (int i = 0; i < 3; ++i)
            if (i != outside && !((1.0f - lambda) * c0[i] + lambda * c1[i] >= 0.0f))
                return false;
        contact = q0 * (1.0f - lambda) + q1 * lambda;
        contactTime = (1.0f - lambda) * t0 + lambda * t1;
    }
    if (contactTime < best)
    {
        best = contactTime;
        bestPoint = contact;
    }
    // True even if an earlier edge already holds a better time; the result says that this edge
    // hits.
    return true;
}

bool NiMovingTriangles::PlaneAgainstSweptEdge(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& velocity,
                                              float timeStep, const NiPoint3& normal, float constant, NiPoint3& q0,
                                              float& t0, NiPoint3& q1, float& t1)
{
    const NiPoint3 move = velocity * timeStep;
    const NiPoint3 corners[4] = {p0, p1, p0 + move, p1 + move};
    float s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = normal.Dot(corners[i]) - constant;
    // Sides in order: the edge at time 0, the path of p0, the path of p1, the edge at
    // the end. Each crossing is a point and a time.
    struct Side
    {
        int from;
        int to;
    };
    static constexpr Side kSides[4] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    int found = 0;
    for (int n = 0; n < 4 && found < 2; ++n)
    {
        const float sa = s[kSides[n].from];
        const float sb = s[kSides[n].to];
        // A zero product lets in a corner lying exactly on the plane.
        if (!(sa * sb <= 0.0f))
            continue;
        NiPoint3 point;
        float time;
        if (sa == 0.0f && sb == 0.0f)
        {
            // The whole side lies in the plane.
            q0 = corners[kSides[n].from];
            q1 = corners[kSides[n].to];
            // The edge at the start or end has one time for both ends; a corner's path lasts the
            // whole step.
            t0 = n == 3 ? timeStep : 0.0f;
            t1 = n == 0 ? 0.0f : timeStep;
            return true;
        }
        // Share of the side before the plane: distances 2 and -6 give 2 / 8 = 0.25. Both being
        // zero was handled above, so the divisor is not zero.
        const float f = sa / (sa - sb);
        if (n == 0 || n == 3)
        {
            point = corners[kSides[n].from] + (p1 - p0) * f;
            time = n == 0 ? 0.0f : timeStep;
        }
        else
        {
            time = timeStep * f;
            point = corners[kSides[n].from] + velocity * time;
        }
        if (found == 0)
        {
            q0 = point;
            t0 = time;
        }
        else
        {
            q1 = point;
            t1 = time;
        }
        ++found;
    }
    if (found == 0)
        return false;
    // A single crossing becomes a segment of no length, so the caller can treat both cases alike.
    if (found == 1)
    {
        q1 = q0;
        t1 = t0;
    }
    else if (t0 > t1)
    {
        // Keeps t0 <= t1, on which the caller relies when it takes q0 as the first contact.
        std::swap(q0, q1);
        std::swap(t0, t1);
    }
    return true;
}

bool NiMovingTriangles::Barycentric(const NiPoint3& point, const NiPoint3& b0, const NiPoint3& b1, const NiPoint3& b2,
                                    float& u, float& v, float& w)
{
    const NiPoint3 e0 = b0 - b2;
    const NiPoint3 e1 = b1 - b2;
    const NiPoint3 q = point - b2;
    const float a = e0.Dot(e0);
    const float b = e0.Dot(e1);
    const float c = e1.Dot(e1);
    // Equals the squared length of the cross product of e0 and e1, so it is zero for a flat
    // triangle, which has no coordinates.
    const float denominator = a * c - b * b;
    if (!(denominator > 0.0f))
        return false;
    // Solves q = u * e0 + v * e1 by Cramer's rule. With b2 at the origin, b0 = (1, 0, 0) and b1 =
    // (0, 1, 0), the point (0.25, 0.5, 0) gives 0.25, 0.5 and 0.25.
    u = (c * e0.Dot(q) - b * e1.Dot(q)) / denominator;
    v = (a * e1.Dot(q) - b * e0.Dot(q)) / denominator;
    w = 1.0f - u - v;
    return true;
}
