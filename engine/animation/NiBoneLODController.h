#pragma once
// Switches a skinned character between levels of detail: each level names the bones that
// keep being updated up to it and the skinned geometries (with their skin instances)
// drawn at it. A process-wide forced level overrides the choice in Update.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTimeController.h"

class NiGeometry;
class NiNode;
class NiSkinInstance;

class NiBoneLODController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    struct SkinPair
    {
        NiGeometry* m_pkGeometry = nullptr;
        NiRefPtr<NiSkinInstance> m_spSkinInstance;
    };

    NiBoneLODController();
    ~NiBoneLODController() override;

    // Applies level (-1: none); false, changing nothing, for a level out of range, the
    // current one, or a controller without levels.
    bool SetLOD(std::int32_t level);
    std::int32_t GetLOD() const { return m_iLOD; }
    std::uint32_t GetNumLODs() const { return m_uiNumLODs; }
    // Levels, their bones (updated from that level up) and their shown geometries.
    void SetLevels(std::uint32_t count, std::vector<std::vector<NiNode*>> boneSets,
                   std::vector<std::vector<SkinPair>> skinSets, std::vector<NiGeometry*> shapes);
    // Every level's pairs in order, as two parallel arrays.
    void GetSkinData(std::vector<NiGeometry*>& geometries, std::vector<NiSkinInstance*>& skins) const;

    // The forced level of every controller; -1 = none.
    static std::int32_t GetGlobalLOD() { return s_iGlobalLOD; }
    static void SetGlobalLOD(std::int32_t level) { s_iGlobalLOD = level; }
    static void IncGlobalLOD() { ++s_iGlobalLOD; }
    // Only while a level is forced.
    static void DecGlobalLOD();

    void Update(float time) override;
    bool AcceptsTarget() const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    void ReapplyLOD();

    static std::int32_t s_iGlobalLOD;

    std::int32_t m_iLOD;
    std::uint32_t m_uiNumLODs;
    std::vector<std::vector<NiNode*>> m_kBoneSets;
    std::vector<std::vector<SkinPair>> m_kSkinSets;
    std::vector<NiGeometry*> m_kShapes;
};
