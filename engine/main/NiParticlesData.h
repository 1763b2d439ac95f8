#pragma once
// Particles: per vertex slot a position (and optional normal and colour), a radius, a size
// and an optional rotation; only the first active particles exist. Particle data always
// changes every frame (VOLATILE). The particle systems derive their data from it.
#include "engine/main/NiGeometryData.h"

class NiRotQuat;

class NiParticlesData : public NiGeometryData
{
    NI_DECLARE_CLASS_INFO

public:
    NiParticlesData();
    // Takes the arrays (new[]; any may be null); every particle is active.
    NiParticlesData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                    float* radii, float* sizes, NiRotQuat* rotations);
    ~NiParticlesData() override;

    // At most the vertex count.
    void SetActiveVertexCount(std::uint16_t count) override;
    std::uint16_t GetActiveVertexCount() const override { return m_usActive; }
    // Particles have no normals to compute.
    void CalculateNormals() override;
    // Moves the last active particle into slot index and lowers the active count
    // (texture coordinates stay).
    virtual void RemoveParticle(std::uint16_t index);

    float* GetRadii() const { return m_pfRadii; }
    void SetRadii(float* radii);
    float* GetSizes() const { return m_pfSizes; }
    void SetSizes(float* sizes);
    NiRotQuat* GetRotations() const { return m_pkRotations; }
    void SetRotations(NiRotQuat* rotations);
    // Data read as rotating particles always carries the has-rotations field.
    bool IsRotatingFileData() const { return m_bRotatingFile; }
    void SetRotatingFileData(bool rotating) { m_bRotatingFile = rotating; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool m_bRotatingFile = false;
    float* m_pfRadii = nullptr;
    std::uint16_t m_usActive = 0;
    float* m_pfSizes = nullptr;
    NiRotQuat* m_pkRotations = nullptr;
};
