#pragma once
// Extra data holding an array of texts and the index of the chosen one (-1 for none).
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiSwitchStringExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiSwitchStringExtraData() = default;
    ~NiSwitchStringExtraData() override;

    // Copies count texts (none for a null array).
    void SetArray(std::uint32_t count, const char* const* values);
    std::uint32_t GetSize() const { return m_uiSize; }
    const char* GetValue(std::uint32_t index) const { return index < m_uiSize ? m_ppcValue[index] : nullptr; }
    std::int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(std::int32_t index) { m_iIndex = index; }

    // The copy keeps the index only when it names an entry.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiSize = 0;
    char** m_ppcValue = nullptr;
    std::int32_t m_iIndex = -1;
};
