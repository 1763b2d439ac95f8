#pragma once
// Extra data holding an array of texts and the index of the chosen one (-1 for none).
#include <cstdint>

#include "engine/main/NiExtraData.h"
#include "engine/main/NiTextArray.h"

class NiSwitchStringExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiSwitchStringExtraData() = default;

    // Copies count texts (none for a null array).
    void SetArray(std::uint32_t count, const char* const* values) { m_kTexts.Set(count, values); }
    std::uint32_t GetSize() const { return m_kTexts.GetSize(); }
    const char* GetValue(std::uint32_t index) const { return m_kTexts.GetAt(index); }
    std::int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(std::int32_t index) { m_iIndex = index; }

    // The copy keeps the index only when it names an entry.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiTextArray m_kTexts;
    std::int32_t m_iIndex = -1;
};
