#pragma once
// Faces collected into one flat-shaded shape: each face keeps its own vertices (its own
// normal and texture corners), so a part of many faces is still one draw. The airliners,
// the terminal and the furniture are made of these.
#include <cstdint>
#include <vector>

#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"

class NiTriShape;

namespace scenegen
{
class PartMesh
{
public:
    // A ring of a tube along x: its centre at (x, y, z), half-widths across (y) and up (z).
    struct Ring
    {
        float m_fX;
        float m_fY;
        float m_fZ;
        float m_fHalfY;
        float m_fHalfZ;
    };

    // A convex polygon of three or four corners, turned so that its normal points away from
    // inside. The texture runs along the first edge (u) and across it (v): once over the
    // face, or once per uTile and vTile units where they are given.
    void AddFace(const std::vector<NiPoint3>& corners, const NiPoint3& inside, float uTile = 0.0f,
                 float vTile = 0.0f);
    // A box of the given edges about centre; on its top and bottom u runs along x.
    void AddBox(const NiPoint3& centre, const NiPoint3& edges, float uTile = 0.0f, float vTile = 0.0f);
    // A convex outline swept by offset: both caps and the sides.
    void AddPrism(const std::vector<NiPoint3>& outline, const NiPoint3& offset);
    // A tube through the rings with the given sides, the first corner at side angle
    // startAngle, each end closed when its ring is open. With a count, only that many sides
    // from the first given, and no ends.
    void AddTube(const std::vector<Ring>& rings, int sides, float startAngle = 0.0f, int first = 0, int count = 0);
    // The point of side angle a (0 along +y, growing towards +z) on a ring.
    static NiPoint3 RingPoint(const Ring& ring, float angle);

    bool IsEmpty() const { return m_kTriangles.empty(); }
    // The shape of every face added so far, with one texture set.
    NiTriShape* MakeShape(const char* name) const;

private:
    std::vector<NiPoint3> m_kPositions;
    std::vector<NiPoint3> m_kNormals;
    std::vector<NiFloatPair> m_kUVs;
    std::vector<std::uint16_t> m_kTriangles;
};
} // namespace scenegen
