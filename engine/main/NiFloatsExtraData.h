#pragma once
// Extra data holding an array of floats.
#include <cstdint>

#include "engine/main/NiExtraData.h"
#include "engine/main/NiValueArray.h"

class NiFloatsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatsExtraData() = default;

    // Copies count values; a null array or a count of 0 empties the object.
    void SetArray(std::uint32_t count, const float* values) { m_kValues.Set(count, values); }
    std::uint32_t GetSize() const { return m_kValues.GetSize(); }
    const float* GetArray() const { return m_kValues.Get(); }
    // The value at index, or 0 at or beyond the count.
    float GetValue(std::uint32_t index) const { return m_kValues.GetAt(index); }
    // False (and no change) at or beyond the count.
    bool SetValue(std::uint32_t index, float value) { return m_kValues.SetAt(index, value); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiValueArray<float> m_kValues;
};
