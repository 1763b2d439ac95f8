#pragma once
// Extra data holding a block of raw bytes.
#include <cstdint>

#include "engine/main/NiExtraData.h"

class NiBinaryExtraData : public NiExtraData
{
    NI_DECLARE_CLASS_INFO

public:
    NiBinaryExtraData() = default;
    ~NiBinaryExtraData() override;

    // Copies size bytes (none for a null buffer).
    void SetValue(std::uint32_t size, const char* bytes);
    // Takes ownership of bytes (allocated with new[]).
    void TakeValue(std::uint32_t size, char* bytes);
    const char* GetValue() const { return m_pcBinaryData; }
    std::uint32_t GetSize() const { return m_uiSize; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    char* m_pcBinaryData = nullptr;
    std::uint32_t m_uiSize = 0;
};
