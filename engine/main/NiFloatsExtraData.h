#pragma once
// Extra data holding an array of floats.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiFloatsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatsExtraData() = default;
    ~NiFloatsExtraData() override;

    // Copies count values; a null array or a count of 0 empties the object.
    void SetArray(std::uint32_t count, const float* values);
    std::uint32_t GetSize() const { return m_uiSize; }
    const float* GetArray() const { return m_pfValue; }
    // The value at index, or 0 at or beyond the count.
    float GetValue(std::uint32_t index) const { return index < m_uiSize ? m_pfValue[index] : float(0); }
    // False (and no change) at or beyond the count.
    bool SetValue(std::uint32_t index, float value);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiSize = 0;
    float* m_pfValue = nullptr;
};
