#pragma once
// Keeps the particle data's model bound: each update bounds every c-th particle from a
// rotating start and merges it with the partial bounds of the previous passes, so large
// systems spread the work over c frames.
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/particles/NiPSysModifier.h"

class NiNode;

class NiPSysBoundUpdateModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    // The Update Skip that picks c from the capacity.
    static constexpr std::uint16_t kAutomatic = 0xFFFF;

    NiPSysBoundUpdateModifier() = default;
    NiPSysBoundUpdateModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}
    ~NiPSysBoundUpdateModifier() override;

    void Update(float time, NiPSysData* data) override;

    std::uint16_t GetUpdateSkip() const { return m_usUpdateSkip; }
    // Stores n and starts max(n, 1) empty partial bounds.
    void SetUpdateSkip(std::uint16_t n);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // This pass's bound of the particles' points grown by their radii, or of the
    // instances' world bounds of mesh particles (particle 0 always among them).
    NiBoundSphere PointBound(const NiPSysData& data, std::uint32_t active, std::uint32_t c) const;
    NiBoundSphere InstanceBound(const NiNode& meshes, std::uint32_t active, std::uint32_t c) const;
    // Radius times size of particle j.
    static float Extent(const NiPSysData& data, std::uint32_t j);

    std::uint16_t m_usUpdateSkip = 0;
    std::uint16_t m_usCurrentPass = 0;
    std::uint32_t m_uiBoundCount = 1;
    NiBoundSphere* m_pkBounds = new NiBoundSphere[1];
};
