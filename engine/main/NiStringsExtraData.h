#pragma once
// Extra data holding an array of texts.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiStringsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiStringsExtraData() = default;
    ~NiStringsExtraData() override;

    // Copies count texts (none for a null array).
    void SetArray(std::uint32_t count, const char* const* values);
    std::uint32_t GetSize() const { return m_uiSize; }
    // The text at index, or null beyond the count.
    const char* GetValue(std::uint32_t index) const { return index < m_uiSize ? m_ppcValue[index] : nullptr; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiSize = 0;
    char** m_ppcValue = nullptr;
};
