#pragma once
// Vertices of line segments: a byte per vertex says whether it joins the next vertex.
#include "engine/main/NiGeometryData.h"

class NiLinesData : public NiGeometryData
{
    NI_DECLARE_CLASS_INFO

public:
    NiLinesData();
    // Takes the arrays (new[]); without flags the vertices pair up into separate segments
    // (0-1, 2-3, ...).
    NiLinesData(std::uint16_t vertices, NiPoint3* positions, NiColorA* colors, NiFloatPair* textures,
                std::uint16_t textureSets, std::uint16_t nbtMethod, std::uint8_t* flags);
    ~NiLinesData() override;

    std::uint8_t* GetFlags() const { return m_pkFlags; }
    void SetFlags(std::uint8_t* flags);

    // Lines have no normals to compute.
    void CalculateNormals() override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint8_t* m_pkFlags = nullptr;
};
