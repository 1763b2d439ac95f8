#pragma once
// Extra data holding an array of signed 32-bit integers.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiIntegersExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiIntegersExtraData() = default;
    ~NiIntegersExtraData() override;

    // Copies count values; a null array or a count of 0 empties the object.
    void SetArray(std::uint32_t count, const std::int32_t* values);
    std::uint32_t GetSize() const { return m_uiSize; }
    const std::int32_t* GetArray() const { return m_piValue; }
    // The value at index, or 0 at or beyond the count.
    std::int32_t GetValue(std::uint32_t index) const { return index < m_uiSize ? m_piValue[index] : std::int32_t(0); }
    // False (and no change) at or beyond the count.
    bool SetValue(std::uint32_t index, std::int32_t value);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiSize = 0;
    std::int32_t* m_piValue = nullptr;
};
