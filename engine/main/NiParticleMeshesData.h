#pragma once
// Particles that each carry a mesh: child i of the mesh root belongs to particle i and is
// moved to it by UpdateMeshes. Removing particles keeps the meshes in step.
#include "engine/main/NiParticlesData.h"

class NiNode;

class NiParticleMeshesData : public NiParticlesData
{
    NI_DECLARE_CLASS_INFO

public:
    // With an empty mesh root.
    NiParticleMeshesData();
    ~NiParticleMeshesData() override;

    NiNode* GetMeshRoot() const;
    void SetMeshRoot(NiNode* root);
    // Set when the meshes changed so the owner rebuilds its states at the next update.
    bool GetRefresh() const { return m_bRefresh; }
    void SetRefresh(bool refresh) { m_bRefresh = refresh; }

    // Each particle's mesh takes its position, rotation and |size x radius| as scale.
    void UpdateMeshes();
    // Releases the meshes of the particles that stop being active first.
    void SetActiveVertexCount(std::uint16_t count) override;
    void RemoveParticle(std::uint16_t index) override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiRefPtr<NiNode> m_spMeshRoot;
    bool m_bRefresh = false;
};
