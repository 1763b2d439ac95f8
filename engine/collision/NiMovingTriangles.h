#pragma once
// When and where two triangles moving in straight lines first touch: each triangle's
// edges are swept against the other held still, and the earlier contact wins.
class NiBoxTreeLeaf;
class NiPoint3;

class NiMovingTriangles
{
public:
    // The leaves' world triangles moving at their trees' velocities over A's time step.
    static bool FindContact(const NiBoxTreeLeaf& a, const NiBoxTreeLeaf& b, float& time, NiPoint3& point);
    static bool FindContact(const NiPoint3* const a[3], const NiPoint3& velocityA, const NiPoint3* const b[3],
                            const NiPoint3& velocityB, float timeStep, float& time, NiPoint3& point);

    // A's edges moving at velocity against B still; lowers best and its point.
    static bool SweptEdgesAgainstTriangle(const NiPoint3* const a[3], const NiPoint3& velocity, float timeStep,
                                          const NiPoint3* const b[3], float& best, NiPoint3& bestPoint);
    static bool SweptEdgeAgainstTriangle(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& velocity,
                                         float timeStep, const NiPoint3& normal, float constant,
                                         const NiPoint3* const b[3], float& best, NiPoint3& bestPoint);
    // Where the quadrilateral the edge sweeps crosses the plane normal . x = constant:
    // from q0 at t0 to q1 at t1 (t0 <= t1).
    static bool PlaneAgainstSweptEdge(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& velocity,
                                      float timeStep, const NiPoint3& normal, float constant, NiPoint3& q0,
                                      float& t0, NiPoint3& q1, float& t1);
    // Weights of b0, b1 (and 1 - both for b2); false for a triangle of no area.
    static bool Barycentric(const NiPoint3& point, const NiPoint3& b0, const NiPoint3& b1, const NiPoint3& b2,
                            float& u, float& v, float& w);
};
