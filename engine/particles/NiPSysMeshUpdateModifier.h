#pragma once
// Gives every new particle of a mesh particle system its scene object (a spare from the
// pool of its generation, or a clone of the template of that generation) and each frame
// places the objects on their particles and plays their animations at the particles' ages.
#include "engine/main/NiAVObject.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysMeshUpdateModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    // The Order a loaded modifier always takes.
    static constexpr std::uint32_t kLoadedOrder = 6500;

    NiPSysMeshUpdateModifier();
    NiPSysMeshUpdateModifier(const char* name, std::uint32_t order);
    ~NiPSysMeshUpdateModifier() override;

    void Update(float time, NiPSysData* data) override;
    void InitializeNewParticle(NiPSysData* data, std::uint16_t index) override;

    // Template g serves generation g; the last one every later generation.
    void AddMesh(NiAVObject* mesh);
    std::uint32_t GetMeshCount() const { return m_kMeshes.GetEndIndex(); }
    NiAVObject* GetMeshAt(std::uint32_t index) const { return m_kMeshes.GetAt(index); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    // Old files get a pool per template; newer ones fill their pools when asked to.
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiRefPtrArray<NiAVObject> m_kMeshes{0, 1};
};
