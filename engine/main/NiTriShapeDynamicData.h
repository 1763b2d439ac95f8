#pragma once
// A triangle list of which only a leading part of the vertices and triangles is in use
// (particle-like meshes that grow and shrink without reallocating).
#include "engine/main/NiTriShapeData.h"

class NiTriShapeDynamicData : public NiTriShapeData
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriShapeDynamicData();
    // The bound covers the active vertices only.
    NiTriShapeDynamicData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                          NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                          std::uint16_t triangles, std::uint16_t* triangleList, std::uint16_t activeVertices,
                          std::uint16_t activeTriangles);
    ~NiTriShapeDynamicData() override;

    // Counts beyond the full ones are held at the full ones.
    void SetActiveVertexCount(std::uint16_t count) override;
    std::uint16_t GetActiveVertexCount() const override { return m_usActiveVertices; }
    void SetActiveTriangleCount(std::uint16_t count) override;
    std::uint16_t GetActiveTriangleCount() const override { return m_usActiveTriangles; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usActiveVertices = 0;
    std::uint16_t m_usActiveTriangles = 0;
};
