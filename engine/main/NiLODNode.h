#pragma once
// A switch node that chooses its shown child each time it is drawn from its level-of-
// detail data. A process-wide forced level (-1 off) overrides the choice for every LOD
// node; a level naming an empty slot falls back to the nearest lower child.
#include <cstdint>

#include "engine/main/NiSwitchNode.h"

class NiLODData;

class NiLODNode : public NiSwitchNode
{
    NI_DECLARE_CLASS_INFO

public:
    NiLODNode();
    ~NiLODNode() override;

    NiLODData* GetLODData() const;
    void SetLODData(NiLODData* data);
    bool GetAutoLOD() const { return m_bAutoLOD; }
    void SetAutoLOD(bool automatic) { m_bAutoLOD = automatic; }

    static std::int32_t GetForcedLODLevel() { return ms_iForcedLODLevel; }
    // Values below -1 become -1.
    static void SetForcedLODLevel(std::int32_t level);

    void ComputeWorldPlacement() override;
    void MarkVisible(NiCamera& camera) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    static std::int32_t ms_iForcedLODLevel;

    NiRefPtr<NiLODData> m_spLODData;
    bool m_bAutoLOD = true;
};
