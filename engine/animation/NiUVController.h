#pragma once
// Scrolls and tiles one texture-coordinate set of its geometry from four float key
// channels. The coordinates are transformed in place, from the values applied last to
// the new ones, just before the geometry is drawn.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTimeController.h"

class NiUVData;

class NiUVController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiUVController();
    ~NiUVController() override;

    NiUVData* GetUVData() const { return m_spUVData; }
    // The key times follow the new data's channels.
    void SetUVData(NiUVData* data);
    std::uint16_t GetTextureSet() const { return m_usTextureSet; }
    void SetTextureSet(std::uint16_t set) { m_usTextureSet = set; }

    void Update(float time) override;
    // Applies a pending change to the coordinates; true when it did.
    bool UpdateBeforeDraw();
    void PrepareTargetData() override { UpdateBeforeDraw(); }
    void SetTarget(NiObjectNET* target) override;
    bool AnimatesVertices() const override { return true; }
    bool AcceptsTarget() const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void RefreshKeyTimes();

    std::uint32_t m_auiLastIndex[4];
    std::uint16_t m_usTextureSet;
    NiRefPtr<NiUVData> m_spUVData;
    bool m_bUVChanged;
};
