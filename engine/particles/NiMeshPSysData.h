#pragma once
// Particle storage of a mesh particle system: child i of the particle meshes node is the
// scene object drawn for slot i, and per generation a pool keeps spare objects so that a
// new particle reuses a dead one's instead of cloning its template again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/particles/NiPSysData.h"

class NiAVObject;
class NiNode;

class NiMeshPSysData : public NiPSysData
{
    NI_DECLARE_CLASS_INFO

public:
    NiMeshPSysData();
    // Takes the arrays as NiPSysData does; the instance node starts with a slot per vertex.
    NiMeshPSysData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                   float* radii, float* sizes, NiRotQuat* rotations, std::uint32_t defaultPoolSize,
                   bool fillPoolsOnLoad);
    ~NiMeshPSysData() override;

    NiNode* GetParticleMeshes() const { return m_spParticleMeshes; }
    bool GetFillPoolsOnLoad() const { return m_bFillPoolsOnLoad; }
    std::uint32_t GetDefaultPoolSize() const { return m_uiDefaultPoolSize; }

    std::uint32_t GetPoolCount() const { return static_cast<std::uint32_t>(m_kPools.size()); }
    // The capacity of pool g (0 when there is none) and how many objects it holds.
    std::uint32_t GetPoolCapacity(std::uint32_t g) const;
    std::uint32_t GetPoolSize(std::uint32_t g) const;
    // Frees the pools beyond n, or appends pools of the default size up to n.
    void SetPoolCount(std::uint32_t n);
    // Fills every entry of pool g with a new clone of the template.
    void FillPool(std::uint32_t g, NiAVObject* model);
    // Keeps the object in pool g when it has room; otherwise lets it go.
    void ReturnToPool(std::uint32_t g, NiAVObject* instance);
    // The object stored last in pool g, taken out of it, or null.
    NiRefPtr<NiAVObject> TakeFromPool(std::uint32_t g);

    // Lets the instances of the slots n and above go.
    void SetActiveVertexCount(std::uint16_t count) override;
    // The instances move with their particles; the removed one returns to its pool.
    void RemoveParticle(std::uint16_t index) override;
    // Shows the added particles' instances, then commits them.
    void ResolveAddedParticles() override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    struct Pool;

    NiRefPtr<NiNode> m_spParticleMeshes;
    bool m_bFillPoolsOnLoad = false;
    std::uint32_t m_uiDefaultPoolSize = 0;
    std::vector<std::unique_ptr<Pool>> m_kPools;
};
