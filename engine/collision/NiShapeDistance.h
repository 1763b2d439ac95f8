#pragma once
// Squared distances between points, segments, triangles, parallelograms and boxes, with
// the parameters of the nearest points. No square root is taken and nothing is
// allocated: the contact-time search calls these once per step.
//
// Tolerances are absolute: a parallelogram or box whose edge determinant is below 1e-5
// is measured as a segment or a face, and two segments whose cross product has a
// squared length of at most 1e-6 are parallel. Among candidates the earlier one stays
// unless a later one is strictly nearer. Every out-parameter is written on every path
// that returns a finite distance.
class NiBoxShape;
class NiParallelogramShape;
class NiPoint3;
class NiSegmentShape;
class NiTriangleShape;

class NiShapeDistance
{
public:
    // Nearest point origin + t direction; a zero direction gives t = 0.
    static float PointSegment(const NiPoint3& point, const NiSegmentShape& segment, float& t);
    static float PointParallelogram(const NiPoint3& point, const NiParallelogramShape& parallelogram,
                                    float& s, float& t);
    // 0 for a point inside (the surface counts as inside).
    static float PointBox(const NiPoint3& point, const NiBoxShape& box, float& s, float& t, float& u);

    // s on a, t on b. A first segment of zero length is measured as its origin.
    static float SegmentSegment(const NiSegmentShape& a, const NiSegmentShape& b, float& s, float& t);
    // A triangle of zero area is measured as the nearest of its edges.
    static float PointTriangle(const NiPoint3& point, const NiTriangleShape& triangle, float& s, float& t);
    static float SegmentTriangle(const NiSegmentShape& segment, const NiTriangleShape& triangle,
                                 float& segmentT, float& s, float& t);
    static float SegmentParallelogram(const NiSegmentShape& segment,
                                      const NiParallelogramShape& parallelogram, float& segmentT, float& s,
                                      float& t);
    // 0 also for a segment wholly inside a solid box; the box parameters then stay those
    // of the nearest face point.
    static float SegmentBox(const NiSegmentShape& segment, const NiBoxShape& box, float& segmentT, float& s,
                            float& t, float& u);
    static float TriangleParallelogram(const NiTriangleShape& triangle,
                                       const NiParallelogramShape& parallelogram, float& triangleS,
                                       float& triangleT, float& parallelogramS, float& parallelogramT);

    // The largest float: the start value of the searches over faces.
    static constexpr float kLargest = 3.4028235e38f;

private:
    // The measure of a point outside a solid box, one per outside region: S, T, U are
    // the classes (0 below, 1 within, 2 above) of the point's box parameters. Reached
    // through the region table only.
    template <int S, int T, int U>
    static float PointBoxRegion(const NiPoint3& point, const NiBoxShape& box, float& s, float& t, float& u);
    using RegionFunction = float (*)(const NiPoint3&, const NiBoxShape&, float&, float&, float&);
    static const RegionFunction ms_apfnRegion[27];
};
