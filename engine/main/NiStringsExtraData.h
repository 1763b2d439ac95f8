#pragma once
// Extra data holding an array of texts.
#include <cstdint>

#include "engine/main/NiExtraData.h"
#include "engine/main/NiTextArray.h"

class NiStringsExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiStringsExtraData() = default;

    // Copies count texts (none for a null array).
    void SetArray(std::uint32_t count, const char* const* values) { m_kTexts.Set(count, values); }
    std::uint32_t GetSize() const { return m_kTexts.GetSize(); }
    // The text at index, or null beyond the count.
    const char* GetValue(std::uint32_t index) const { return m_kTexts.GetAt(index); }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiTextArray m_kTexts;
};
