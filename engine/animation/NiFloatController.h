#pragma once
// The older float controller that holds its float keys itself.
#include <cstdint>

#include "engine/animation/NiFloatData.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTimeController.h"

class NiFloatController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatController();
    ~NiFloatController() override;

    NiFloatData* GetFloatData() const { return m_spKeyData; }
    void SetFloatData(NiFloatData* data) { m_spKeyData = data; }
    // The data's keys, or null and zeros without data.
    NiAnimationKey* GetFloatKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const;

    // The copy gets a clone of the data.
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiFloatController* clone, NiCloneContext& context);

    NiRefPtr<NiFloatData> m_spKeyData;
    // Where the last key search ended (a copy starts its search anew).
    std::uint32_t m_uiLastIdx = 0;
};
