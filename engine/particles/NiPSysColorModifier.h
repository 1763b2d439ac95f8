#pragma once
// Colours particles over their life from colour keys (the time axis is age / life span).
#include "engine/main/NiRefPtr.h"
#include "engine/particles/NiPSysModifier.h"

class NiColorData;

class NiPSysColorModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysColorModifier();
    NiPSysColorModifier(const char* name, std::uint32_t order);
    ~NiPSysColorModifier() override;

    void Update(float time, NiPSysData* data) override;

    NiColorData* GetColorData() const;
    // Shared (counted); the first and last key times are kept for the clamping.
    void SetColorData(NiColorData* data);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiRefPtr<NiColorData> m_spColorData;
    float m_fFirstKeyTime = 0.0f;
    float m_fLastKeyTime = 0.0f;
};
