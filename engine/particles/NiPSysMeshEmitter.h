#pragma once
// Emits from the vertices, edges or faces of one of several meshes (skinned meshes in
// their current pose), with the velocity along the surface normal, in a random direction
// or along a fixed axis of the mesh.
#include <cstdint>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/particles/NiPSysEmitter.h"

class NiGeometry;
class NiSkinPartition;

class NiPSysMeshEmitter : public NiPSysEmitter
{
    NI_DECLARE_CLASS_INFO

public:
    enum InitVelocityType : std::uint32_t
    {
        NI_VELOCITY_USE_NORMALS = 0,
        NI_VELOCITY_USE_RANDOM = 1,
        NI_VELOCITY_USE_DIRECTION = 2,
    };
    enum EmissionType : std::uint32_t
    {
        NI_EMIT_FROM_VERTICES = 0,
        NI_EMIT_FROM_FACE_CENTER = 1,
        NI_EMIT_FROM_EDGE_CENTER = 2,
        NI_EMIT_FROM_FACE_SURFACE = 3,
        NI_EMIT_FROM_EDGE_SURFACE = 4,
    };

    NiPSysMeshEmitter();
    ~NiPSysMeshEmitter() override;

    void ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info) override;

    // Appends a mesh (null is ignored) with its current skin partition and keeps its
    // vertex arrays after the renderer prepares it.
    void AddEmitterMesh(NiGeometry* mesh);
    std::uint32_t GetEmitterMeshCount() const { return m_kMeshes.GetEndIndex(); }
    NiGeometry* GetEmitterMesh(std::uint32_t index) const;

    std::uint32_t GetInitVelocityType() const { return m_eInitVelocityType; }
    void SetInitVelocityType(std::uint32_t type) { m_eInitVelocityType = type; }
    std::uint32_t GetEmissionType() const { return m_eEmissionType; }
    void SetEmissionType(std::uint32_t type) { m_eEmissionType = type; }
    const NiPoint3& GetEmissionAxis() const { return m_kEmissionAxis; }
    void SetEmissionAxis(const NiPoint3& axis) { m_kEmissionAxis = axis; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    // A point (and unit normal) of mesh k in its model space; false when it has none.
    bool PickPoint(std::uint32_t k, NiPoint3& point, NiPoint3& normal, bool& hasNormal);

    NiRefPtrArray<NiGeometry> m_kMeshes{1, 2};
    NiRefPtrArray<NiSkinPartition> m_kPartitions{1, 2};
    std::uint32_t m_eInitVelocityType = NI_VELOCITY_USE_NORMALS;
    std::uint32_t m_eEmissionType = NI_EMIT_FROM_VERTICES;
    NiPoint3 m_kEmissionAxis = NiPoint3::UNIT_X;
};
